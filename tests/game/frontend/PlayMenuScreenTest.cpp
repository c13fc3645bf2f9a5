// The play menu over the booted game, opened from the main menu: its entries in their
// order under key navigation, its back button, and what each entry opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loadable.h"
#include "engine/ui/Container.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tools/bundlegen/DemoNumbers.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

class PlayMenuScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    auto main = game.current<game_MainMenuScreen>();
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    menu = game.current<game_PlayMenuScreen>();
  }

  GameHost game;
  game_PlayMenuScreen__ref menu;
};

TEST_F(PlayMenuScreenTest, TheEntriesStandInTheirOrderAndKeysWalkThem) {
  std::vector<jint> ids;
  for (jint i = 0; i < menu->entryList->getChildCount(); ++i) {
    ids.push_back(menu->entryList->getChild(i)->getId());
  }
  EXPECT_EQ(ids, (std::vector<jint>{3, 5, 2, 4}));
  // The first navigation key only turns key navigation on; then down walks the order.
  ovix_UIScreen::keyNavigation = false;
  menu->keyPressed(ovix_Displayable::kKeyDown);
  EXPECT_EQ(menu->selectedItemIndex(), 0);
  std::vector<jint> walked;
  for (int i = 0; i < 4; ++i) {
    menu->keyPressed(ovix_Displayable::kKeyDown);
    walked.push_back(menu->entryList->getChild(menu->selectedItemIndex())->getId());
  }
  EXPECT_EQ(walked, (std::vector<jint>{5, 2, 4, 4})) << "the last entry holds";
  // Fire opens the selected entry: the multiplayer menu, over this one.
  menu->keyPressed(7);
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  EXPECT_EQ(ovix_Display::instance->current.get(), game_OnlineMenuScreen::instance.get());
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
}

TEST_F(PlayMenuScreenTest, BackClicksAndReturnsToTheMainMenu) {
  // The skin's back button at the bottom left (its picture is checked in the journey).
  ovix_Widget__ref back = GameHost::childWithId(menu->getRoot(), game_PlayMenuScreen::kBack);
  ASSERT_TRUE(back);
  EXPECT_LT(back->getX() + back->getWidth(), ovix_Display::virtualWidth / 4);
  EXPECT_EQ(back->getY() + back->getHeight(), ovix_Display::virtualHeight);

  const jint clicks = game_Util::clickCounter;
  game.tapBack();
  EXPECT_EQ(game_Util::clickCounter, clicks + 1);
  EXPECT_TRUE(game.settleOn<game_MainMenuScreen>());
}

TEST_F(PlayMenuScreenTest, EachEntryOpensItsScreen) {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ASSERT_TRUE(battle);
  // Entry 93 of the demo holds the campaign map.
  game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kDataScreen));
  ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
  ovix_Display::instance->current->onBack();
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

  // Versus shows its screen over the menu.
  game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kVersus));
  ASSERT_TRUE(game.settleOn<game_VersusScreen>());
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
  ovix_Display::instance->current->onBack();
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

  game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kMultiplayer));
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

  // Any screen at entry 93 is made current over the menu.
  ovix_Loadable::objectTable->data[game_PlayMenuScreen::kDataScreenEntry] =
      make<game_PendingScreen>(jstrLatin1("data screen"));
  game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kDataScreen));
  ASSERT_TRUE(game.settleOn<game_PendingScreen>());
  EXPECT_EQ(GameHost::pendingTitle(), "data screen");
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

  // The quick battle: mode 3 against the computer, returning to the menu.
  game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kQuickBattle));
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  EXPECT_EQ(battle->mode, game_BattleScreen::kTutorialBattle);
  EXPECT_TRUE(battle->side1->computer);
  EXPECT_EQ(battle->parent.get(), menu.get());
  battle->leaveBattle();
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

}  // namespace
}  // namespace ovix_test
