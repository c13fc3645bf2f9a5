// A side's progression: experience levels and their thresholds, the refund of a reset,
// the cycle through unlocked leader looks, and skill timers drawn from the battle's
// generator.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "tests/game/core/GameDataFixture.h"
#include "tools/bundle/GameRecords.h"

namespace {

TEST(PlayerTest, TheExperienceTableGrowsByTheConstantSteps) {
  auto p = make<game_Player>();
  const jint* t = game_Player::xpTable->data;
  const std::vector<jint> first(t, t + 11);
  EXPECT_EQ(first, (std::vector<jint>{0, 1000, 3300, 6900, 11800, 18000, 25500, 34300, 44400, 55800,
                                      68600}));
  EXPECT_EQ(t[28], 538400);
  EXPECT_EQ(t[29], 577800);
  EXPECT_EQ(t[30], 618600);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->levelXp, 0);
  EXPECT_EQ(p->nextLevelXp, 1000);
  EXPECT_EQ(p->skillLevels->length, 10);
}

TEST(PlayerTest, AddingExperienceRaisesTheLevelOnceOrSeveralTimes) {
  auto p = make<game_Player>();
  EXPECT_FALSE(p->addXp(999));
  EXPECT_TRUE(p->wouldLevelUp(1));
  EXPECT_TRUE(p->addXp(1));
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->levelXp, 1000);
  EXPECT_EQ(p->nextLevelXp, 3300);
  // Across several levels at once: one answer.
  EXPECT_TRUE(p->addXp(11800 - 1000 + 5));
  EXPECT_EQ(p->level, 4);
  EXPECT_EQ(p->levelXp, 11800);
  EXPECT_EQ(p->nextLevelXp, 18000);
  EXPECT_FALSE(p->wouldLevelUp(18000 - 11805 - 1));

  auto top = make<game_Player>();
  EXPECT_TRUE(top->addXp(700000));
  EXPECT_EQ(top->level, 30);
  EXPECT_EQ(top->levelXp, 577800);
  EXPECT_EQ(top->nextLevelXp, 618600);
  EXPECT_FALSE(top->addXp(1000000));
  EXPECT_EQ(top->xp, 1700000) << "the points stay added at level 30";
  EXPECT_FALSE(top->wouldLevelUp(2000000000));
  // Landing exactly on the last threshold is level 30 too.
  auto exact = make<game_Player>();
  EXPECT_TRUE(exact->addXp(618600));
  EXPECT_EQ(exact->level, 30);
}

TEST(PlayerTest, ResetRefundsSkillsAndTakesBackOnePointPerLevel) {
  auto p = make<game_Player>();
  p->addXp(18000);
  ASSERT_EQ(p->level, 5);
  p->points = 1;
  p->skillLevels->data[0] = 1;
  p->skillLevels->data[9] = 3;
  p->resetProgress();
  EXPECT_EQ(p->points, 0);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->xp, 0);
  EXPECT_EQ(p->levelXp, 0);
  EXPECT_EQ(p->nextLevelXp, 1000);
  for (jint i = 0; i < 10; ++i) EXPECT_EQ(p->skillLevels->data[i], 0);
  // A record kept fewer points and skill levels than its level (an edited save): the
  // points stop at 0, since no save may hold fewer.
  p->addXp(6900);
  p->resetProgress();
  EXPECT_EQ(p->points, 0);
}

TEST(PlayerTest, SelectingTheNextLookCyclesThroughUnlockedOnes) {
  auto p = make<game_Player>();
  EXPECT_FALSE(p->selectNextItem());
  EXPECT_EQ(p->selectedItem, 0);
  p->unlockMask = 0x20;  // look 2
  std::vector<jint> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(p->selectNextItem());
    seen.push_back(p->selectedItem);
  }
  EXPECT_EQ(seen, (std::vector<jint>{2, 0, 2, 0}));
  // A look index from a damaged save still lands on a look that exists.
  for (jint bad : {-1, -6, -2147483647 - 1, 2147483647}) {
    p->selectedItem = bad;
    EXPECT_TRUE(p->selectNextItem());
    EXPECT_TRUE(p->selectedItem == 0 || p->selectedItem == 2) << bad << " -> " << p->selectedItem;
  }
  p->unlockMask = 0x38;  // looks 0-2 bits and 3 unset
  p->selectedItem = -1;
  EXPECT_TRUE(p->selectNextItem());
  EXPECT_EQ(p->selectedItem, 0);
}

TEST(PlayerTest, SkillTimersDrawTheirPhasesAndFireAtTheirRate) {
  ovix_test::ScopedGameFactory factory;
  // Skill 1 fires 10 in 100 ticks at level 2; skill 2's rate is 0; skill 3 has rates
  // only up to level 1; skill 4 has no definition in this test's registry.
  game_SkillDef::registry = nullptr;
  const auto define = [](int index, std::vector<int> rates) {
    ovix_test::readOne(ovix_bundle::kSkillDefTypeId, [&](ovix_bundle::ObjectTableWriter& t) {
      ovix_bundle::writeSkillDef({.index = index, .rates = rates}, t.data());
    });
  };
  define(1, {0, 5, 10});
  define(2, {0, 0, 0});
  define(3, {50, 50});
  for (jint i = 5; i < 10; ++i) define(i, {-3});

  const auto timers = [](jlong seed) {
    auto p = make<game_Player>();
    for (jint i = 0; i < 10; ++i) p->skillLevels->data[i] = 2;
    game_BattleScreen::randomSeed = seed;
    p->resetSkillTimers();
    return p;
  };
  game_Player__ref a = timers(1234);
  game_Player__ref b = timers(1234);
  EXPECT_EQ(std::vector<jint>(a->skillTimers->data, a->skillTimers->data + 10),
            std::vector<jint>(b->skillTimers->data, b->skillTimers->data + 10));
  EXPECT_EQ(a->skillPeriods->data[1], 655360);
  EXPECT_GE(a->skillTimers->data[1], 0);
  EXPECT_LE(a->skillTimers->data[1], 655360);
  for (jint i : {2, 3, 4, 5, 9}) {
    EXPECT_EQ(a->skillPeriods->data[i], game_Player::kNever) << i;
    EXPECT_EQ(a->skillTimers->data[i], 0) << i;
  }

  // From its random phase, skill 1 fires every tenth tick.
  std::vector<int> fired;
  for (int tick = 0; tick < 40; ++tick) {
    if (a->tickSkill(game_SkillDef::get(1))) fired.push_back(tick);
  }
  ASSERT_EQ(fired.size(), 4u);
  for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], 10);
  for (int tick = 0; tick < 1000; ++tick) {
    EXPECT_FALSE(a->tickSkill(game_SkillDef::get(2)));
    EXPECT_FALSE(a->tickSkill(game_SkillDef::get(4))) << "no definition";
  }
  game_SkillDef::registry = nullptr;
}

TEST(PlayerTest, SavedSkillLevelsCopyTheirCommonPrefix) {
  auto p = make<game_Player>();
  byte__array__ref saved = newByteArray(14);
  for (jint i = 0; i < 14; ++i) saved->data[i] = static_cast<jbyte>(i + 1);
  p->setSkillLevels(saved);
  EXPECT_EQ(p->skillLevels->length, 10);
  EXPECT_EQ(p->skillLevels->data[9], 10);
  byte__array__ref shorter = newByteArray(3);
  p->setSkillLevels(shorter);
  EXPECT_EQ(p->skillLevels->data[2], 0);
  EXPECT_EQ(p->skillLevels->data[3], 4);
  p->setSkillLevels(nullptr);
  EXPECT_EQ(p->skillLevels->length, 10);
}

}  // namespace
