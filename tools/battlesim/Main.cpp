// ovix-battlesim: plays computer-against-computer battles, or a plain person against the
// computer in the battles a player meets, headless from seeds and prints one line per
// battle (and, with --trace, every turn's record). Exit status 1 when the
// bundle cannot be loaded or a battle is not over within the frame cap, 2 for a refused
// option (a level the game data does not have among them).
#include <cstdio>
#include <string>

#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"
#include "tools/battlesim/BattleSim.h"
#include "tools/battlesim/SimLibraries.h"

// The demo bundle the build writes, unless told another folder (written by CMake).
namespace ovix_build {
extern const char defaultBundleDir[];
}  // namespace ovix_build

int main(int argc, char** argv) {
  ovix_battlesim::Options options;
  options.bundle = ovix_build::defaultBundleDir;
  std::string error;
  switch (ovix_battlesim::parseOptions(argc, argv, options, error)) {
    case ovix_battlesim::OptionsOutcome::kHelp:
      std::fputs(ovix_battlesim::optionsHelp().c_str(), stdout);
      return 0;
    case ovix_battlesim::OptionsOutcome::kRefused:
      std::fprintf(stderr, "ovix-battlesim: %s (--help lists the options)\n", error.c_str());
      return 2;
    case ovix_battlesim::OptionsOutcome::kRun:
      break;
  }

  ovix_battlesim::registerLibraries();
  initStringConstants();
  initClassRegistry();
  if (!ovix_battlesim::boot(options.bundle, error)) {
    std::fprintf(stderr, "ovix-battlesim: %s\n", error.c_str());
    return 1;
  }
  // Known only once the game data is read, but still refused options.
  for (const std::string& why : {ovix_battlesim::levelProblem(options.level),
                                 ovix_battlesim::startProblem(options.start)}) {
    if (why.empty()) continue;
    std::fprintf(stderr, "ovix-battlesim: %s (--help lists the options)\n", why.c_str());
    return 2;
  }
  int status = 0;
  int personWins = 0;
  for (int i = 0; i < options.battles; ++i) {
    ovix_battlesim::PlayOptions play;
    play.seed = options.seed + i;
    play.level = options.level;
    if (options.trace) {
      play.traceLine = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    }
    const ovix_battlesim::BattleResult result =
        options.person ? ovix_battlesim::playPerson(options.start, options.level, play)
                       : ovix_battlesim::play(play);
    std::printf("%s\n", ovix_battlesim::describe(result).c_str());
    std::fflush(stdout);
    if (!result.over()) status = 1;
    if (result.winner == 0) ++personWins;
  }
  if (options.person) {
    std::printf("%s\n", ovix_battlesim::personSummary(personWins, options.battles).c_str());
  }
  return status;
}
