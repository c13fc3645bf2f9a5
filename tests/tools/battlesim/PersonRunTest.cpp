// The simulator's person runs on the demo bundle: each start kind sets the battle up as
// the front-end's screen does, and the plain person's wins over a few seeds stay where
// the demo's content puts them.
#include <gtest/gtest.h>

#include <string>

#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "tests/support/BuildPaths.h"
#include "tools/battlesim/BattleSim.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_battlesim::PersonStart;
using ovix_battlesim::StartKind;

class PersonRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ovix_battlesim::boot(ovix_build::bundleDir, error)) << error;
  }
};

// What the first frame of a battle shows of its set-up.
struct Seen {
  jint mode = -1;
  jint level0 = -1;
  jint level1 = -1;
  jint skillPoints1 = -1;
  jint board = -1;
  bool person0 = false;
  bool computer1 = false;
};

Seen playOne(const PersonStart& start, int64_t seed, ovix_battlesim::BattleResult& result) {
  Seen seen;
  ovix_battlesim::PlayOptions play;
  play.seed = seed;
  play.afterFrame = [&seen](game_BattleScreen& battle, int frame) {
    if (frame != 1) return;
    seen.mode = battle.mode;
    seen.level0 = battle.side0->level;
    seen.level1 = battle.side1->level;
    seen.skillPoints1 = 0;
    for (jint i = 0; i < battle.side1->skillLevels->length; ++i) {
      seen.skillPoints1 += battle.side1->skillLevels->data[i];
    }
    for (jint i = 0; i < game_BattleScreen::levels->length; ++i) {
      if (game_BattleScreen::levels->data[i].get() == battle.level.get()) seen.board = i;
    }
    seen.person0 = !battle.side0->computer && !battle.side0->remote;
    seen.computer1 = battle.side1->computer;
  };
  result = ovix_battlesim::playPerson(start, 0, play);
  return seen;
}

TEST_F(PersonRunTest, EachStartKindSetsTheBattleUpAsItsScreenDoes) {
  using ovix_bundlegen::kCampaignLevels;
  struct Case {
    PersonStart start;
    jint mode;
    jint level0;
    jint level1;
    jint skillPoints1;
    jint board;  // -1: any of the three
  };
  const jint bonus = 4;
  const Case cases[] = {
      {{StartKind::kPractice}, game_BattleScreen::kTutorialBattle, 5, 0, 0, 0},
      {{StartKind::kQuick}, game_BattleScreen::kQuickBattle, 13, 13, 0, -1},
      {{StartKind::kCustom, 1}, game_BattleScreen::kQuickBattle, 0, 0, 0, -1},
      {{StartKind::kCustom, 10}, game_BattleScreen::kQuickBattle, 30, 30, 0, -1},
      // The lowest person level whose cap lets the level start; the opponent at the
      // level's number with as many skill points.
      {{StartKind::kCampaign, 1}, game_BattleScreen::kCampaignBattle, 0,
       kCampaignLevels[1].number, kCampaignLevels[1].number, kCampaignLevels[1].board},
      {{StartKind::kCampaign, 7}, game_BattleScreen::kCampaignBattle, 2,
       kCampaignLevels[7].number, kCampaignLevels[7].number, kCampaignLevels[7].board},
      // The last two are the finals, on any board.
      {{StartKind::kCampaign, 8, 6}, game_BattleScreen::kCampaignBattle, 6,
       kCampaignLevels[8].number, kCampaignLevels[8].number, -1},
      // The bonus level's opponent is a level above the person, on any board.
      {{StartKind::kCampaign, bonus, 3}, game_BattleScreen::kCampaignBattle, 3, 4, 4, -1},
  };
  ASSERT_EQ(kCampaignLevels[bonus].cost, 0) << "the demo's bonus level";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.start.kind) << " value "
                                    << c.start.value << " person level " << c.start.personLevel);
    EXPECT_EQ(ovix_battlesim::startProblem(c.start), "");
    ovix_battlesim::BattleResult r;
    const Seen seen = playOne(c.start, 21, r);
    EXPECT_EQ(seen.mode, c.mode);
    EXPECT_EQ(seen.level0, c.level0);
    EXPECT_EQ(seen.level1, c.level1);
    EXPECT_EQ(seen.skillPoints1, c.skillPoints1);
    if (c.board >= 0) {
      EXPECT_EQ(seen.board, c.board);
    }
    EXPECT_GE(seen.board, 0);
    EXPECT_TRUE(seen.person0);
    EXPECT_TRUE(seen.computer1);
    EXPECT_TRUE(r.over()) << ovix_battlesim::describe(r);
  }
}

TEST_F(PersonRunTest, ACampaignStartBuildsTheMapFirstAndRefusesALevelItLacks) {
  // As in a run whose first battle is a campaign one: the map is not built yet.
  ASSERT_TRUE(game_CampaignScreen::instance);
  game_CampaignScreen::instance->levels = nullptr;
  ovix_battlesim::BattleResult r;
  const Seen seen = playOne({StartKind::kCampaign, 2}, 4, r);
  EXPECT_EQ(seen.mode, game_BattleScreen::kCampaignBattle);
  EXPECT_TRUE(r.over()) << ovix_battlesim::describe(r);

  playOne({StartKind::kCampaign, 99}, 4, r);
  EXPECT_FALSE(r.over());
  EXPECT_EQ(r.frames, 0) << "nothing started";
}

// The demo's content is tuned so that the plain person wins the first battles and loses
// the last: a content change that breaks that fails here. Fixed seeds make each count
// exact; the bounds leave room for a change that keeps the balance.
TEST_F(PersonRunTest, ThePlainPersonWinsTheFirstBattlesAndLosesTheTopOnes) {
  constexpr int kSeeds = 100;
  struct Case {
    const char* what;
    PersonStart start;
    int atLeast;
    int atMost;
  };
  const Case cases[] = {
      {"practice", {StartKind::kPractice}, 85, kSeeds},
      {"custom battle at strength 1", {StartKind::kCustom, 1}, 55, kSeeds},
      {"campaign level 1", {StartKind::kCampaign, 1}, 55, kSeeds},
      {"quick battle", {StartKind::kQuick}, 32, kSeeds},
      {"custom battle at strength 10", {StartKind::kCustom, 10}, 0, 45},
      {"last campaign level", {StartKind::kCampaign, 9}, 0, 30},
  };
  for (const Case& c : cases) {
    int wins = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
      ovix_battlesim::BattleResult r;
      playOne(c.start, 9000 + seed, r);
      ASSERT_TRUE(r.over()) << c.what << ": " << ovix_battlesim::describe(r);
      if (r.winner == 0) ++wins;
    }
    EXPECT_GE(wins, c.atLeast) << c.what;
    EXPECT_LE(wins, c.atMost) << c.what;
  }
}

}  // namespace
}  // namespace ovix_test
