/*
 * Checks that two colour tables keep their top bit when read as unsigned, that the level-up notice
 * table starts with -1, and that the result texts exist and differ.
 */
#include "game/core/data/Constants.h"

#include <gtest/gtest.h>

#include "runtime/String.h"

namespace {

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
