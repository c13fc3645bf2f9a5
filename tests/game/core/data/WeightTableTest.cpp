// Spreading points over skill levels: weighted draws from the battle's generator until
// levels fill, then the top-up from level 1 on; it always ends.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/core/battle/BattleScreen.h"
#include "game/core/data/WeightTable.h"
#include "tests/game/core/GameDataFixture.h"
#include "tools/bundle/GameRecords.h"

namespace {

game_WeightTable__ref table(std::vector<ovix_bundle::WeightEntry> entries) {
  return ref_cast<game_WeightTable__ref>(
      ovix_test::readOne(ovix_bundle::kWeightTableTypeId, [&](ovix_bundle::ObjectTableWriter& t) {
        ovix_bundle::writeWeightTable({.entries = entries}, t.data());
      }));
}

std::vector<int> spread(const game_WeightTable__ref& w, jint n, jlong seed = 7) {
  byte__array__ref levels = newByteArray(10);
  for (jint i = 0; i < 10; ++i) levels->data[i] = 3;  // overwritten
  game_BattleScreen::randomSeed = seed;
  w->distribute(n, levels);
  return std::vector<int>(levels->data, levels->data + 10);
}

int sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

TEST(WeightTableTest, ReadingSumsTheWeights) {
  game_WeightTable__ref w = table({{1, 5}, {9, -2}, {0, 127}});
  EXPECT_EQ(w->total, 130);
  EXPECT_EQ(w->values->data[1], 9);
  EXPECT_EQ(w->weights->data[1], -2);
  EXPECT_EQ(table({})->total, 0);
}

TEST(WeightTableTest, DrawsFillLevelsByWeightAndRetireFullOnes) {
  // One entry: every point goes to its level until it is full, then the top-up spreads
  // the rest from level 1 on, skipping the full one.
  EXPECT_EQ(spread(table({{2, 1}}), 14), (std::vector<int>{0, 1, 10, 1, 1, 1, 0, 0, 0, 0}));
  // A zero weight is never drawn; the others share the points.
  std::vector<int> levels = spread(table({{3, 4}, {5, 0}, {7, 4}}), 12);
  EXPECT_EQ(levels[5], 0);
  EXPECT_EQ(levels[3] + levels[7], 12);
  EXPECT_LE(levels[3], 10);
  EXPECT_LE(levels[7], 10);
  // The same seed spreads alike, as both peers of a network battle must.
  EXPECT_EQ(spread(table({{3, 4}, {5, 1}, {7, 4}}), 20, 11),
            spread(table({{3, 4}, {5, 1}, {7, 4}}), 20, 11));
}

TEST(WeightTableTest, TotalZeroTopsUpLevelOneOnInTurn) {
  const game_WeightTable__ref w = table({{4, 0}});
  game_BattleScreen::randomSeed = 42;
  const jlong before = game_BattleScreen::randomSeed;
  byte__array__ref levels = newByteArray(10);
  w->distribute(12, levels);
  EXPECT_EQ(game_BattleScreen::randomSeed, before) << "no draw without weight";
  EXPECT_EQ(std::vector<int>(levels->data, levels->data + 10),
            (std::vector<int>{0, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
}

TEST(WeightTableTest, DuplicateValuesNeverLiftALevelPastTen) {
  // Two entries for one level: whichever fills it, the other retires without adding.
  for (jlong seed = 0; seed < 20; ++seed) {
    std::vector<int> levels = spread(table({{6, 10}, {6, 10}, {1, 1}}), 25, seed);
    EXPECT_EQ(levels[6], 10) << seed;
    EXPECT_EQ(sum(levels), 25) << seed;
    for (int l : levels) EXPECT_LE(l, 10) << seed;
  }
}

TEST(WeightTableTest, PointsBeyondTheRoomEnd) {
  // Levels 1-9 hold 90 points at most; level 0 takes only what its own entry draws.
  std::vector<int> levels = spread(table({{0, 1}, {8, 1}}), 500);
  EXPECT_EQ(levels, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  levels = spread(table({}), 1000);
  EXPECT_EQ(levels, (std::vector<int>{0, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  // Negative weights cannot keep the draws going.
  levels = spread(table({{2, -5}, {3, 10}, {4, -1}}), 40);
  EXPECT_LE(sum(levels), 90);
  for (int l : levels) EXPECT_LE(l, 10);
  EXPECT_EQ(spread(table({{2, 3}}), 0), std::vector<int>(10, 0));
  EXPECT_EQ(spread(table({{2, 3}}), -4), std::vector<int>(10, 0));
}

}  // namespace
