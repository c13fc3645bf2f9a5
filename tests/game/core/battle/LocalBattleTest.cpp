// The local start of a battle: the side records filled as a quick battle fills them over
// whatever an earlier battle left, the computer flags set before the start, refused
// levels, and the first screen's battle entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ArrayUtil.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "runtime/String.h"
#include "tests/game/core/battle/BattleFixture.h"
#include "tests/support/PlaceholderScreen.h"

namespace ovix_test {
namespace {

std::string str(const java_lang_String__ref& s) {
  return s ? utf8(std::u16string(s->view())) : "(null)";
}

using LocalBattleTest = BattleTest;

TEST_F(LocalBattleTest, TheSidesAreFilledOverWhatAnEarlierBattleLeft) {
  for (jint i = 0; i < 2; ++i) {
    game_Player& side = *battle->sides->data[i];
    side.name = strings::gameTitle;
    side.selectedItem = 2;
    side.avatar = 1;
    side.level = 9;
    side.remote = i == 1;
    side.computer = i == 0;
    side.unlockMask = 0x38;
    if (!side.skillLevels) side.skillLevels = newByteArray(10);
    side.skillLevels->data[3] = 4;
  }
  battle->networked = true;

  ASSERT_TRUE(battle->startLocalBattle(1, 3, true, false));
  EXPECT_EQ(battle->mode, game_BattleScreen::kQuickBattle);
  EXPECT_EQ(battle->level.get(), game_BattleScreen::levels->data[1].get());
  EXPECT_FALSE(battle->networked);
  EXPECT_FALSE(battle->peer);
  const std::string names[2] = {"Blue", "Red"};
  for (jint i = 0; i < 2; ++i) {
    const game_Player& side = *battle->sides->data[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(side.side, i);
    EXPECT_EQ(str(side.name), names[i]);
    EXPECT_EQ(str(side.picture), "");
    EXPECT_EQ(side.selectedItem, 0);
    EXPECT_EQ(side.avatar, 0);
    EXPECT_EQ(side.level, 3);
    EXPECT_EQ(side.computer, i == 0);
    EXPECT_FALSE(side.remote);
    // The quick battle leaves the unlock masks to its menu.
    EXPECT_EQ(side.unlockMask, 0x38);
    for (jint k = 0; k < side.skillLevels->length; ++k) EXPECT_EQ(side.skillLevels->data[k], 0);
  }
  // The leader kinds carry the default names.
  EXPECT_EQ(str(battle->sideItem(1, 0, 0)->name), "Red");

  // A level the data does not hold is refused.
  EXPECT_FALSE(battle->startLocalBattle(game_BattleScreen::levels->length, 0, true, true));
}

TEST_F(LocalBattleTest, TheFirstScreensEntryPlaysTheFirstLevelAgainstTheComputer) {
  auto placeholder = make<PlaceholderScreen>();
  placeholder->onButton(PlaceholderScreen::kStartBattle, nullptr);
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].target, battle.get());
  EXPECT_TRUE(switches[0].fade);
  EXPECT_EQ(battle->mode, game_BattleScreen::kQuickBattle);
  EXPECT_EQ(battle->level.get(), game_BattleScreen::levels->data[0].get());
  EXPECT_FALSE(battle->side0->computer);
  EXPECT_TRUE(battle->side1->computer);
  EXPECT_EQ(battle->side0->level, 0);
  EXPECT_EQ(battle->side1->level, 0);

  // Without a battle screen in the data the entry opens nothing.
  switches.clear();
  game_BattleScreen::instance = nullptr;
  placeholder->onButton(PlaceholderScreen::kStartBattle, nullptr);
  EXPECT_TRUE(switches.empty());
}

}  // namespace
}  // namespace ovix_test
