#pragma once

// Paths of the build tree that tests and benchmarks need at run time. Each program
// compiles the ones it uses from a small generated source (ovix_build_paths in CMake),
// so no absolute path reaches a compile line and the compiler cache serves any checkout.
namespace ovix_build {
extern const char bundleDir[];        // the demo bundle the build writes
extern const char screenshotDir[];    // where tests put their screenshots
extern const char gameProgram[];      // the game, for tests that start it
extern const char recordSaver[];      // the record kill test's subject
extern const char gameCoreTestDir[];  // the game core tests' folder (golden files)
extern const char goldenDir[];        // a test folder's golden files
extern const char testOutputDir[];    // where tests leave files for a person to look at
extern const char relayProgram[];     // the test relay, run as a process of its own
extern const char rendezvousProgram[];  // the rendezvous stand-in, run as a process of its own
extern const char battlesimProgram[]; // the battle simulator
extern const char peerBattleProgram[];  // one device of a two-device battle
extern const char campaignRestartProgram[];  // a new start that shows the campaign map
extern const char frontendPeerProgram[];  // one player of a two-process game, the whole game
}  // namespace ovix_build
