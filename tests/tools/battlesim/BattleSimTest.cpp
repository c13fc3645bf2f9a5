// The battle simulator: its options, battles played on the demo bundle from seeds, and
// the program run as a process of its own.
#include "tools/battlesim/BattleSim.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "platform/linux/net/LinuxNet.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PairSession.h"

namespace ovix_test {
namespace {

using ovix_battlesim::Options;
using ovix_battlesim::OptionsOutcome;

// Holds what one call of parseOptions gave back: the outcome, the options it filled and the text
// of any refusal.
struct Parsed {
  OptionsOutcome outcome;
  Options options;
  std::string error;
};

Parsed parse(std::vector<const char*> args) {
  // The program's name goes first, where argv carries it, so each case lists only its options.
  args.insert(args.begin(), "ovix-battlesim");
  Parsed p;
  p.outcome = ovix_battlesim::parseOptions(static_cast<int>(args.size()), args.data(), p.options,
                                           p.error);
  return p;
}

// A full set of options fills every field; with no options the run is one battle, and --help gives
// kHelp even after a valid option.
TEST(BattleSimOptionsTest, OptionsFillTheRunAndRefusalsSayWhy) {
  Parsed p = parse({"--battles", "12", "--seed", "-7", "--level", "2", "--trace", "--bundle", "b"});
  ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
  EXPECT_EQ(p.options.battles, 12);
  EXPECT_EQ(p.options.seed, -7);
  EXPECT_EQ(p.options.level, 2);
  EXPECT_TRUE(p.options.trace);
  EXPECT_EQ(p.options.bundle, "b");
  EXPECT_EQ(parse({}).options.battles, 1);
  EXPECT_EQ(parse({"--seed", "1", "--help"}).outcome, OptionsOutcome::kHelp);
  // The help text must name each option with its argument's placeholder, so renaming an option
  // means changing the help as well.
  for (const char* name : {"--battles N", "--seed S", "--level L", "--trace", "--bundle DIR"}) {
    EXPECT_NE(ovix_battlesim::optionsHelp().find(name), std::string::npos) << name;
  }

  // Each refusal pairs its arguments with the exact text expected, covering a range, a non-number,
  // a missing value, an empty name and an unknown option.
  const std::pair<std::vector<const char*>, std::string> refused[] = {
      {{"--battles", "0"}, "--battles 0: outside 1 to 1000000"},
      {{"--battles", "x"}, "--battles x: not a number"},
      {{"--seed", "9223372036854775807"},
       "--seed 9223372036854775807: outside -9223372036854775808 to 9223372036853775807"},
      {{"--level", "-1"}, "--level -1: outside 0 to 1000"},
      {{"--level"}, "--level: needs a value"},
      {{"--bundle", ""}, "--bundle : an empty name"},
      {{"--fast"}, "--fast: not an option"},
  };
  // The expected text also labels a failing outcome check, so the case that broke shows in the
  // log.
  for (const auto& [args, error] : refused) {
    Parsed r = parse(args);
    EXPECT_EQ(r.outcome, OptionsOutcome::kRefused) << error;
    EXPECT_EQ(r.error, error);
  }
}

// --person chooses how a battle starts: the local kind by default, or one of practice, quick,
// custom and campaign, with the options in any order.
TEST(BattleSimOptionsTest, PersonOptionsChooseTheStartAndRefuseWhatCannotGoTogether) {
  using ovix_battlesim::StartKind;
  // The start kind, value and person level expected from one argument list; personLevel is -1 when
  // --person-level is not given.
  struct Case {
    std::vector<const char*> args;
    StartKind kind;
    int value;
    int personLevel;
  };
  // The order does not matter: --quick comes before --person and --person-level before it in two
  // of these cases.
  const Case cases[] = {
      {{"--person"}, StartKind::kLocal, 0, -1},
      {{"--person", "--practice"}, StartKind::kPractice, 0, -1},
      {{"--quick", "--person"}, StartKind::kQuick, 0, -1},
      {{"--person", "--custom", "10"}, StartKind::kCustom, 10, -1},
      {{"--person-level", "4", "--person", "--campaign", "2"}, StartKind::kCampaign, 2, 4},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
    EXPECT_TRUE(p.options.person);
    EXPECT_EQ(p.options.start.kind, c.kind);
    EXPECT_EQ(p.options.start.value, c.value);
    EXPECT_EQ(p.options.start.personLevel, c.personLevel);
  }
  // Without --person the flag stays off.
  EXPECT_FALSE(parse({}).options.person);
  for (const char* name : {"--person", "--practice", "--quick", "--custom N", "--campaign L",
                           "--person-level P", "person wins W of N (P %)"}) {
    EXPECT_NE(ovix_battlesim::optionsHelp().find(name), std::string::npos) << name;
  }

  // Refused combinations: a start kind without --person, two start kinds, --level beside a start
  // kind, --person-level without --campaign, and values out of range.
  const std::pair<std::vector<const char*>, std::string> refused[] = {
      {{"--practice"}, "a start kind needs --person"},
      {{"--person", "--custom", "0"}, "--custom 0: outside 1 to 10"},
      {{"--person", "--custom", "11"}, "--custom 11: outside 1 to 10"},
      {{"--person", "--campaign", "x"}, "--campaign x: not a number"},
      {{"--person", "--quick", "--practice"}, "--practice: one start kind at a time"},
      {{"--person", "--practice", "--level", "1"}, "--level: the start kind chooses the board"},
      {{"--person", "--person-level", "3"}, "--person-level: only with --campaign"},
      {{"--person", "--campaign", "1", "--person-level", "31"},
       "--person-level 31: outside 0 to 30"},
  };
  for (const auto& [args, error] : refused) {
    Parsed r = parse(args);
    EXPECT_EQ(r.outcome, OptionsOutcome::kRefused) << error;
    EXPECT_EQ(r.error, error);
  }
}

// A result line gives the seed, the winner (none for -1), turns, frames and the hash as sixteen
// lower-case hex digits.
TEST(BattleSimOptionsTest, AResultLineNamesSeedWinnerTurnsFramesAndHash) {
  ovix_battlesim::BattleResult r;
  r.seed = -3;
  r.winner = 1;
  r.turns = 23;
  r.frames = 4120;
  // 0xABCDEF is zero-padded to sixteen digits, 0000000000abcdef.
  r.hash = 0xABCDEF;
  EXPECT_EQ(ovix_battlesim::describe(r), "seed -3 winner 1 turns 23 frames 4120 hash 0000000000abcdef");
  r.winner = -1;
  EXPECT_EQ(ovix_battlesim::describe(r), "seed -3 winner none turns 23 frames 4120 hash 0000000000abcdef");
  // 2 of 3 is 66.7 %, and the summary shows 66, so the percentage drops its fraction.
  EXPECT_EQ(ovix_battlesim::personSummary(2, 3), "person wins 2 of 3 (66 %)");
}

// The battle tests share one boot of the demo bundle, made once for the whole suite.
class BattleSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    booted = ovix_battlesim::boot(ovix_build::bundleDir, error);
    // The error is kept in a static so that every test can report why the boot failed.
    bootError = error;
  }
  // With a failed boot each test stops here with the boot's error instead of playing on
  // uninitialised game data.
  void SetUp() override { ASSERT_TRUE(booted) << bootError; }

  static inline bool booted = false;
  static inline std::string bootError;
};

TEST_F(BattleSimTest, ABootedBattleScreenPlaysOnTheChosenLevelWithComputersOnBothSides) {
  ovix_battlesim::PlayOptions play;
  play.seed = 11;
  play.level = 1;
  play.frameCap = 3;
  int frames = 0;
  // afterFrame gets frames numbered from 1 in steps of one; ++frames checks that no frame is
  // skipped or repeated.
  play.afterFrame = [&frames](game_BattleScreen& battle, int frame) {
    EXPECT_EQ(frame, ++frames);
    // The battle must hold the same level object as the game's level table at index 1, not merely
    // an equal one.
    EXPECT_EQ(battle.level.get(), game_BattleScreen::levels->data[1].get());
    EXPECT_TRUE(battle.side0->computer);
    EXPECT_TRUE(battle.side1->computer);
    EXPECT_FALSE(battle.networked);
  };
  const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
  EXPECT_EQ(r.seed, 11);
  // The battle may end before the cap of 3, so only an upper bound is checked, and the callback
  // count must equal r.frames.
  EXPECT_LE(r.frames, 3);
  EXPECT_EQ(frames, r.frames);
}

// status stays -1 when popen fails or the program does not exit normally.
struct ProgramRun {
  int status = -1;
  std::vector<std::string> lines;
};

// The program with the arguments; its standard output (with its errors when asked) by
// lines and its exit status.
ProgramRun runProgram(const std::string& arguments, bool withErrors = false) {
  ProgramRun run;
  const std::string command =
      std::string(ovix_build::battlesimProgram) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* out = popen(command.c_str(), "r");
  // If the process cannot be started, the run has no lines and status -1.
  if (!out) return run;
  char buffer[512];
  // A line longer than 511 characters comes back from fgets in pieces, each stored as a line of
  // its own.
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    run.lines.push_back(line);
  }
  const int status = pclose(out);
  // A program ended by a signal reports -1, never a code a test could mistake for success.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(BattleSimProgramTest, EachBattleGetsOneLineAndABattleLeftOpenFailsTheRun) {
  const ProgramRun run = runProgram("--battles 2 --seed 5");
  std::vector<std::string> results;
  bool allOver = true;
  for (const std::string& line : run.lines) {
    // Only lines starting with "seed " are results; rfind from position 0 tests the prefix.
    if (line.rfind("seed ", 0) != 0) continue;
    results.push_back(line);
    allOver = allOver && line.find("winner none") == std::string::npos;
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rfind("seed 5 winner ", 0), 0u) << results[0];
  // Battles take consecutive seeds from --seed: 5, then 6.
  EXPECT_EQ(results[1].rfind("seed 6 winner ", 0), 0u) << results[1];
  // The exit status is 0 when every battle has a winner and 1 when any is left with none.
  EXPECT_EQ(run.status, allOver ? 0 : 1);

  // A refused option exits with 2 and a bundle that cannot be loaded with 1.
  EXPECT_EQ(runProgram("--battles 0").status, 2);
  EXPECT_EQ(runProgram("--bundle /nonexistent-folder").status, 1);
  // A level the demo's game data does not have is named with the ones it has.
  const ProgramRun noLevel = runProgram("--level 9", true);
  EXPECT_EQ(noLevel.status, 2);
  ASSERT_EQ(noLevel.lines.size(), 1u);
  EXPECT_EQ(noLevel.lines[0],
            "ovix-battlesim: --level 9: no such level (the game data has levels 0 to 2) "
            "(--help lists the options)");
}

TEST(BattleSimProgramTest, APersonRunEndsWithItsWinsAndRefusesAStartTheDataLacks) {
  const ProgramRun run = runProgram("--person --campaign 1 --battles 3 --seed 5");
  ASSERT_EQ(run.status, 0);
  // Three result lines, then the summary line.
  ASSERT_EQ(run.lines.size(), 4u);
  int wins = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(run.lines[i].rfind("seed " + std::to_string(5 + i) + " winner ", 0), 0u)
        << run.lines[i];
    // The person's wins are counted as the battles side 0 won; the spaces around 0 match only that
    // exact winner field.
    if (run.lines[i].find(" winner 0 ") != std::string::npos) ++wins;
  }
  EXPECT_EQ(run.lines[3], ovix_battlesim::personSummary(wins, 3));

  // A start kind without --person is refused with status 2, as in the option tests.
  EXPECT_EQ(runProgram("--practice").status, 2);
  // Campaign level 10 lies past the campaign's levels 0 to 9, so the program refuses it by name.
  const ProgramRun noLevel = runProgram("--person --campaign 10", true);
  EXPECT_EQ(noLevel.status, 2);
  ASSERT_EQ(noLevel.lines.size(), 1u);
  EXPECT_EQ(noLevel.lines[0],
            "ovix-battlesim: --campaign 10: no such level (the campaign has levels 0 to 9) "
            "(--help lists the options)");
}

// ---- Whole battles ------------------------------------------------------------------------

// What must hold on every frame of a battle: hit points within 0 and the maximum, every
// occupant standing on the position that holds it, at most eight floating texts, the
// reel index at most 3, and item points never below 0.
void checkInvariants(game_BattleScreen& battle, int frame) {
  // Every failure below is labelled with its frame.
  SCOPED_TRACE(testing::Message() << "frame " << frame);
  // The snapshot is refreshed first so that it lists this frame's objects.
  battle.refreshSnapshot();
  for (jint i = 0; i < battle.snapshotCount; ++i) {
    if (!isInstanceOf<game_Unit>(battle.snapshot->data[i])) continue;
    const auto unit = ref_cast<game_Unit__ref>(battle.snapshot->data[i]);
    // Units with drawId 0 or without stats are skipped; only those with both have their hit points
    // checked.
    if (unit->drawId == 0 || !unit->stats) continue;
    ASSERT_GE(unit->hp, 0);
    // A unit's hit points never exceed its stats' stat0.
    ASSERT_LE(unit->hp, unit->stats->stat0);
  }
  for (jint side = 0; side < 2; ++side) {
    const game_BattleLayout__ref& layout = battle.layouts->data[side];
    // An ASSERT inside this lambda returns only from the lambda, so the checks go on; the caller
    // catches the failure through HasFatalFailure.
    auto check = [](const game_LayoutPosition__ref& p) {
      if (p && p->occupant) {
        // The occupant must point back to this very position object.
        ASSERT_EQ(p->occupant->position.get(), p.get());
      }
    };
    // The leader and second positions are checked beside the position array; a null position is
    // passed over.
    check(layout->leaderPos);
    check(layout->secondPos);
    for (jint i = 0; i < layout->positions->length; ++i) check(layout->positions->data[i]);
    ASSERT_GE(battle.sides->data[side]->itemPoints, 0);
  }
  ASSERT_LE(battle.floatingCount, game_BattleScreen::kFloatingTexts);
  ASSERT_LE(battle.reelIndex, 3);
}

// The soak's count: OVIX_BATTLES=10000 by hand (scripts/soak.sh), a short run in CI.
int battlesToPlay() {
  const char* n = std::getenv("OVIX_BATTLES");
  // An unset, zero, negative or non-numeric OVIX_BATTLES gives 100, since atoi returns 0 for text
  // that is not a number.
  return n && std::atoi(n) > 0 ? std::atoi(n) : 100;
}

// Every seed is played here with its invariants checked each frame, then again by the
// program in a process of its own: both must print the same line (winner, turns, hash).
TEST_F(BattleSimTest, EverySeedReachesAResultWithinTheCapKeepingItsInvariants) {
  const int battles = battlesToPlay();
  std::vector<std::string> described;
  for (int seed = 0; seed < battles; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ovix_battlesim::PlayOptions play;
    play.seed = seed;
    bool failed = false;
    // Once a frame has failed, later frames are not checked, so one broken invariant reports once
    // instead of on every remaining frame.
    play.afterFrame = [&failed](game_BattleScreen& battle, int frame) {
      if (failed) return;
      checkInvariants(battle, frame);
      failed = testing::Test::HasFatalFailure();
    };
    const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
    ASSERT_FALSE(failed);
    // over() must hold: the battle reached a result within the default frame cap.
    ASSERT_TRUE(r.over()) << ovix_battlesim::describe(r);
    described.push_back(ovix_battlesim::describe(r));
  }
  // The program plays the same count from seed 0, and its nth line must match seed n played here,
  // so standard output must hold result lines alone.
  const ProgramRun again = runProgram("--battles " + std::to_string(battles) + " --seed 0");
  ASSERT_EQ(again.status, 0);
  ASSERT_EQ(again.lines.size(), described.size());
  for (int seed = 0; seed < battles; ++seed) {
    ASSERT_EQ(again.lines[seed], described[seed]) << "seed " << seed << " in another process";
  }
}

// A seed's hash must not depend on the battles before it, on painting, or on the process it runs
// in.
TEST_F(BattleSimTest, ASeedGivesOneHashAfterOtherBattlesPaintedOrNotAndInAnotherProcess) {
  ovix_battlesim::PlayOptions play;
  play.seed = 9;
  const ovix_battlesim::BattleResult first = ovix_battlesim::play(play);
  ASSERT_TRUE(first.over());
  for (int seed = 0; seed < 9; ++seed) {
    ovix_battlesim::PlayOptions other;
    other.seed = seed;
    // These results are thrown away; the battles are played only for whatever state they might
    // leave behind.
    ovix_battlesim::play(other);
  }
  EXPECT_EQ(ovix_battlesim::play(play).hash, first.hash) << "after nine other battles";
  play.paint = true;
  // Painting every frame must not change the hash.
  EXPECT_EQ(ovix_battlesim::play(play).hash, first.hash) << "painted every frame";

  // Two processes of their own, the seed after nine others in one of them.
  const ProgramRun alone = runProgram("--battles 1 --seed 9");
  const ProgramRun tenth = runProgram("--battles 10 --seed 0");
  ASSERT_EQ(alone.status, 0);
  ASSERT_EQ(tenth.status, 0);
  ASSERT_EQ(alone.lines.size(), 1u);
  ASSERT_EQ(tenth.lines.size(), 10u);
  // The tenth line of a run from seed 0 is seed 9's.
  EXPECT_EQ(alone.lines[0], tenth.lines[9]);
  EXPECT_EQ(alone.lines[0], ovix_battlesim::describe(first));
}

// What one battle leaves is gone before the next: seed A gives one hash before and after
// a battle abandoned mid-turn and a peer battle cut off, all in this process.
TEST_F(BattleSimTest, ASeedKeepsItsHashAfterAnAbandonedBattleAndACutOffPeerBattle) {
  ovix_battlesim::PlayOptions seedA;
  seedA.seed = 3;
  const ovix_battlesim::BattleResult first = ovix_battlesim::play(seedA);
  ASSERT_TRUE(first.over());

  // Seed B left while a turn resolves: shots in flight, the reels' results half played.
  ovix_battlesim::PlayOptions seedB;
  seedB.seed = 17;
  int resolving = 0;
  seedB.afterFrame = [&resolving](game_BattleScreen& battle, int frame) {
    // Records the first frame at which seed B, at turn 2 or later, is in the resolution delay with
    // shots in flight.
    if (resolving == 0 && battle.state == game_BattleScreen::kResolutionDelay &&
        battle.projectileCount > 0 && battle.turnCount >= 2) {
      resolving = frame;
    }
  };
  // Seed B is first played to its end to find that frame, then replayed capped there; the replay
  // relies on the same seed giving the same frames.
  ASSERT_TRUE(ovix_battlesim::play(seedB).over());
  ASSERT_GT(resolving, 0) << "seed B resolves a turn with shots in flight";
  seedB.afterFrame = nullptr;
  seedB.frameCap = resolving;
  const ovix_battlesim::BattleResult abandoned = ovix_battlesim::play(seedB);
  // Stopped at that frame, the battle has no result and ends at exactly that frame.
  ASSERT_FALSE(abandoned.over());
  EXPECT_EQ(abandoned.frames, resolving);

  // A peer battle on real sockets whose far end closes the link mid-battle; the battle is
  // left soon after, whether over or not.
  {
    ScopedNetSlots slots;
    ovix_platform::installLinuxNet();
    SessionPair pair;
    pair.start();
    ASSERT_TRUE(pair.a.peer && pair.b.peer);
    ovix_battlesim::PlayOptions peerBattle;
    peerBattle.seed = 29;
    peerBattle.frameCap = 400;
    // The start callback replaces the default start with a versus battle over pair a's peer on
    // level 3, with the local player on side 0 and the remote on side 1.
    peerBattle.start = [&pair](game_BattleScreen& battle) {
      auto setup = make<game_MatchSetup>();
      setup->seed = 29;
      setup->level = 3;
      auto local = make<game_Player>();
      local->side = 0;
      local->avatar = 1;
      auto remote = make<game_Player>();
      remote->side = 1;
      remote->avatar = 1;
      return battle.startVersusBattle(pair.a.peer, setup, local, remote);
    };
    int frames = 0;
    bool linkLost = false;
    peerBattle.afterFrame = [&](game_BattleScreen& battle, int frame) {
      frames = frame;
      // At frame 200 the far end closes the link.
      if (frame == 200) pair.b.peer->disconnect();
      // linkLost is latched, so a flag that was seen once and later cleared still counts.
      linkLost = linkLost || battle.linkLost;
    };
    ovix_battlesim::play(peerBattle);
    // More than 200 frames shows the battle ran on after the close instead of stopping at it.
    EXPECT_GT(frames, 200);
    EXPECT_TRUE(linkLost) << "the closing reached the battle";
  }

  // Seed A must match its first run in hash, turns and frames after both disturbances.
  const ovix_battlesim::BattleResult again = ovix_battlesim::play(seedA);
  EXPECT_EQ(again.hash, first.hash) << ovix_battlesim::describe(again) << " after "
                                    << ovix_battlesim::describe(first);
  EXPECT_EQ(again.turns, first.turns);
  EXPECT_EQ(again.frames, first.frames);
}

// The trace of seed 1 on the demo bundle. A deliberate change of the demo content or of a
// battle rule changes it: update it then, and say why in the commit.
constexpr uint64_t kGoldenHash = 0xce00c6a9fc0e7c36ull;

TEST_F(BattleSimTest, TheGoldenSeedKeepsItsHash) {
  ovix_battlesim::PlayOptions play;
  play.seed = 1;
  std::vector<std::string> trace;
  // Each trace line is collected so that a hash mismatch prints the whole trace.
  play.traceLine = [&trace](const std::string& line) { trace.push_back(line); };
  const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
  ASSERT_TRUE(r.over());
  EXPECT_EQ(r.hash, kGoldenHash) << ovix_battlesim::describe(r) << "\n"
                                 << testing::PrintToString(trace);
  // One trace line per turn plus one for the result: 23 turns give 24 lines.
  EXPECT_EQ(static_cast<int>(trace.size()), r.turns + 1) << "a record per turn and the result";
}

}  // namespace
}  // namespace ovix_test
