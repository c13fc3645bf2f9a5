// The battle simulator: boots the game headless (the application's loading steps up to
// the game data, no record read or written) on the product's null GL, audio and text
// back ends over the real files and images of a bundle, then plays computer-against-computer
// battles from seeds, frame by frame as the program's loop runs them, and reports each
// battle's result and the hash of its trace. The program and the tests share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/core/Forward.h"
#include "game/core/battle/Forward.h"
#include "tools/battlesim/PersonStarts.h"

namespace ovix_battlesim {

// A battle not over after this many frames fails the run.
inline constexpr int kFrameCap = 100'000;

struct Options {
  std::string bundle;
  int battles = 1;
  int64_t seed = 0;
  int level = 0;
  bool trace = false;
  // Side 0 played by the plain person, in the battle `start` sets up.
  bool person = false;
  PersonStart start;
};

enum class OptionsOutcome { kRun, kHelp, kRefused };

// Reads argv[1 .. argc) over `options`; kRefused leaves `error` naming the option, its
// value and why.
OptionsOutcome parseOptions(int argc, const char* const* argv, Options& options,
                            std::string& error);
std::string optionsHelp();
// Empty when `text` is a whole number from `min` to `max` (then in `out`); otherwise why
// not, as an option's refusal says it.
std::string readNumber(const char* text, int64_t min, int64_t max, int64_t& out);

struct BattleResult {
  int64_t seed = 0;
  // -1 when the battle was not over within the cap.
  int winner = -1;
  int turns = 0;
  int frames = 0;
  uint64_t hash = 0;
  bool over() const noexcept { return winner >= 0; }
};

// "seed 7 winner 1 turns 23 frames 4120 hash 0123456789abcdef", or "... winner none ..."
// for a battle the cap stopped.
std::string describe(const BattleResult& result);
// "person wins 37 of 50 (74 %)": the last line of a person run (the percent rounded down).
std::string personSummary(int wins, int battles);

// Once per process: the back ends, the runtime and the class initialisers, the bundle's
// master data file, then the application's loading steps 0-4. False, with `error` set,
// when the bundle cannot be loaded.
bool boot(const std::string& bundle, std::string& error);
// The booted battle screen (null before boot).
game_BattleScreen* battleScreen();
// After boot: empty when the game data has the level, else why it cannot be played
// ("--level 9: no such level (the game data has levels 0 to 2)").
std::string levelProblem(int level);

struct PlayOptions {
  int64_t seed = 0;
  int level = 0;
  int frameCap = kFrameCap;
  // Paint every frame, as the program does (nothing is painted otherwise).
  bool paint = false;
  // Called before every frame's tasks and update, and after its update (and paint).
  std::function<void()> beforeFrame;
  std::function<void(game_BattleScreen&, int frame)> afterFrame;
  // Told every trace record.
  std::function<void(const std::string& line)> traceLine;
  // Starts the battle in place of the local one; false when it was refused.
  std::function<bool(game_BattleScreen&)> start;
};

// One battle: both generators seeded with `seed`, a local battle on the level with both
// sides at level 0 played by the computer (or what `start` starts), frames run until the
// result or the cap.
BattleResult play(const PlayOptions& options);

// One battle of a person run: `play` with side 0 played by a plain person seeded with
// the battle's seed, in the battle `start` sets up (`level` for the local kind).
BattleResult playPerson(const PersonStart& start, int level, PlayOptions options);

}  // namespace ovix_battlesim
