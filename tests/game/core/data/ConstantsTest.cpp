#include "game/core/data/Constants.h"

#include <gtest/gtest.h>

#include "runtime/String.h"

namespace {

// The tables are indexed by tier, look, fifth, notice kind, level distance and level
// number; a table built short would be read past its end.
TEST(Constants, TablesHaveTheLengthsTheirUsersIndexBy) {
  struct Row {
    const char* name;
    jint length;
    jint expected;
  };
  using C = game_Constants;
  const Row rows[] = {
      {"aiBaseWeights", C::aiBaseWeights->length, 9},
      {"tierColours", C::tierColours->length, 4},
      {"tierFramesB", C::tierFramesB->length, 4},
      {"leaderLooks0", C::leaderLooks0->length, 4},
      {"leaderLooks1", C::leaderLooks1->length, 4},
      {"matchChanceHigherLevel", C::matchChanceHigherLevel->length, 5},
      {"resultTexts", C::resultTexts->length, 2},
      {"noticeColoursB", C::noticeColoursB->length, 6},
      {"levelDistanceColours", C::levelDistanceColours->length, 21},
      {"levelUpNotices", C::levelUpNotices->length, 5},
      {"moneyTableC", C::moneyTableC->length, 31},
      {"xpIncrements", C::xpIncrements->length, 10},
      {"unitLevelXp", C::unitLevelXp->length, 4},
  };
  for (const Row& r : rows) EXPECT_EQ(r.length, r.expected) << r.name;
}

TEST(Constants, ColoursKeepTheirTopBitAndTextsAreDistinct) {
  EXPECT_EQ(static_cast<uint32_t>((*game_Constants::levelDistanceColours.get())[20]), 0xFFFF0000u);
  EXPECT_EQ(static_cast<uint32_t>((*game_Constants::tierValueColours.get())[3]), 0xFF00FFC8u);
  EXPECT_EQ((*game_Constants::levelUpNotices.get())[0], -1);
  auto& texts = *game_Constants::resultTexts.get();
  ASSERT_TRUE(texts[0] && texts[1] && game_Constants::versusResultText &&
              game_Constants::campaignText);
  EXPECT_FALSE(texts[0]->equals(texts[1]));
}

}  // namespace
