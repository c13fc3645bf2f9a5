// The battle simulator: its options, battles played on the demo bundle from seeds, and
// the program run as a process of its own.
#include "tools/battlesim/BattleSim.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"

namespace ovix_test {
namespace {

using ovix_battlesim::Options;
using ovix_battlesim::OptionsOutcome;

struct Parsed {
  OptionsOutcome outcome;
  Options options;
  std::string error;
};

Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ovix-battlesim");
  Parsed p;
  p.outcome = ovix_battlesim::parseOptions(static_cast<int>(args.size()), args.data(), p.options,
                                           p.error);
  return p;
}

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
  for (const char* name : {"--battles N", "--seed S", "--level L", "--trace", "--bundle DIR"}) {
    EXPECT_NE(ovix_battlesim::optionsHelp().find(name), std::string::npos) << name;
  }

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
  for (const auto& [args, error] : refused) {
    Parsed r = parse(args);
    EXPECT_EQ(r.outcome, OptionsOutcome::kRefused) << error;
    EXPECT_EQ(r.error, error);
  }
}

TEST(BattleSimOptionsTest, AResultLineNamesSeedWinnerTurnsFramesAndHash) {
  ovix_battlesim::BattleResult r;
  r.seed = -3;
  r.winner = 1;
  r.turns = 23;
  r.frames = 4120;
  r.hash = 0xABCDEF;
  EXPECT_EQ(ovix_battlesim::describe(r), "seed -3 winner 1 turns 23 frames 4120 hash 0000000000abcdef");
  r.winner = -1;
  EXPECT_EQ(ovix_battlesim::describe(r), "seed -3 winner none turns 23 frames 4120 hash 0000000000abcdef");
}

class BattleSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    booted = ovix_battlesim::boot(OVIX_BUNDLE_DIR, error);
    bootError = error;
  }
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
  play.afterFrame = [&frames](game_BattleScreen& battle, int frame) {
    EXPECT_EQ(frame, ++frames);
    EXPECT_EQ(battle.level.get(), game_BattleScreen::levels->data[1].get());
    EXPECT_TRUE(battle.side0->computer);
    EXPECT_TRUE(battle.side1->computer);
    EXPECT_FALSE(battle.networked);
  };
  const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
  EXPECT_EQ(r.seed, 11);
  EXPECT_LE(r.frames, 3);
  EXPECT_EQ(frames, r.frames);
}

struct ProgramRun {
  int status = -1;
  std::vector<std::string> lines;
};

// The program with the arguments; its standard output by lines and its exit status.
ProgramRun runProgram(const std::string& arguments) {
  ProgramRun run;
  const std::string command = std::string(OVIX_BATTLESIM) + " " + arguments + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    run.lines.push_back(line);
  }
  const int status = pclose(out);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(BattleSimProgramTest, EachBattleGetsOneLineAndABattleLeftOpenFailsTheRun) {
  const ProgramRun run = runProgram("--battles 2 --seed 5");
  std::vector<std::string> results;
  bool allOver = true;
  for (const std::string& line : run.lines) {
    if (line.rfind("seed ", 0) != 0) continue;
    results.push_back(line);
    allOver = allOver && line.find("winner none") == std::string::npos;
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rfind("seed 5 winner ", 0), 0u) << results[0];
  EXPECT_EQ(results[1].rfind("seed 6 winner ", 0), 0u) << results[1];
  EXPECT_EQ(run.status, allOver ? 0 : 1);

  EXPECT_EQ(runProgram("--battles 0").status, 2);
  EXPECT_EQ(runProgram("--bundle /nonexistent-folder").status, 1);
}

}  // namespace
}  // namespace ovix_test
