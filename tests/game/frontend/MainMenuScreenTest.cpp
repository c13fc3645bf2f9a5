// The main menu over the booted game: its entries, the play entry with and without the
// battle-first flag, the Game Center button and sign-in, and its single instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/ui/Container.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

std::vector<jint> idsOf(const ovix_Container__ref& container) {
  std::vector<jint> ids;
  for (jint i = 0; i < container->getChildCount(); ++i) ids.push_back(container->getChild(i)->getId());
  return ids;
}

class MainMenuScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    menu = game.current<game_MainMenuScreen>();
  }
  bool flag(jint mask) { return game.app()->getSetting(mask); }
  ovix_Widget__ref entry(jint id) { return GameHost::childWithId(menu->itemContainer, id); }

  GameHost game;
  game_MainMenuScreen__ref menu;
};

TEST_F(MainMenuScreenTest, PlayStartsTheBattleFirstOnceThenOpensThePlayMenu) {
  ASSERT_TRUE(flag(game_MainMenuScreen::kBattleFirst)) << "set for a new player";
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  game.tap(entry(game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  EXPECT_EQ(battle->mode, game_BattleScreen::kTutorialBattle);
  EXPECT_EQ(battle->parent.get(), game_PlayMenuScreen::instance.get());
  EXPECT_FALSE(flag(game_MainMenuScreen::kBattleFirst));
  // Left, the battle returns to the play menu, whose parent is this menu.
  battle->leaveBattle();
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  EXPECT_EQ(game_PlayMenuScreen::instance->parent.get(), menu.get());
  game_PlayMenuScreen::instance->onBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  game.tap(entry(game_MainMenuScreen::kPlay));
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(MainMenuScreenTest, ABattleThatDoesNotStartKeepsTheMenuAndTheFlag) {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  const struct {
    const char* what;
    std::function<void()> breakIt;
    std::function<void()> mendIt;
    const char* log;
  } cases[] = {
      {"no battle screen", [] { game_BattleScreen::instance = nullptr; },
       [&] { game_BattleScreen::instance = battle; }, "the game data has no battle screen"},
      {"no level to start on",
       [] { game_BattleScreen::levels = make<game_PictureNode__array>(0); },
       [levels = battle->levels.ref()] { game_BattleScreen::levels = levels; }, "the battle did not start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    testing::internal::CaptureStderr();
    menu->onButton(game_MainMenuScreen::kPlay, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    c.mendIt();
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    game.frames(20);
    EXPECT_TRUE(game.showing<game_MainMenuScreen>());
    EXPECT_TRUE(flag(game_MainMenuScreen::kBattleFirst));
  }
}

TEST_F(MainMenuScreenTest, TheEntriesInTheirOrder) {
  EXPECT_EQ(idsOf(menu->itemContainer), (std::vector<jint>{1, 2, 3, 6}));
}

// Sign-in starts once at the end of the first transition; event 3 brings the Game Center
// button once, at the bottom left, and sets flag 32; event 2 clears the flag.
TEST_F(MainMenuScreenTest, GameCenterSignInBringsItsButtonOnce) {
  ovix_GameCenterService__ref service = game_MainMenuScreen::gameCenter();
  ASSERT_TRUE(service);
  EXPECT_FALSE(menu->signInPending);
  game.frames(2);
  ASSERT_TRUE(menu->gameCenterButton) << "the stand-in signs in at once";
  EXPECT_TRUE(flag(game_MainMenuScreen::kGameCenterSignedIn));
  const ovix_Panel__ref button = menu->gameCenterButton;
  EXPECT_EQ(button->getX(), 0);
  EXPECT_EQ(button->getY() + button->getHeight(), ovix_Display::virtualHeight);
  const jint children = menu->getRoot()->getChildCount();
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  EXPECT_EQ(menu->gameCenterButton.get(), button.get());
  EXPECT_EQ(menu->getRoot()->getChildCount(), children);
  menu->handleEvent(game_MainMenuScreen::kNotSignedIn, service, nullptr);
  EXPECT_FALSE(flag(game_MainMenuScreen::kGameCenterSignedIn));
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  EXPECT_TRUE(flag(game_MainMenuScreen::kGameCenterSignedIn));
}

// The button pressed while signed in opens the Game Center screen (the pending screen
// until the toolkit has it) at once.
TEST_F(MainMenuScreenTest, TheGameCenterButtonOpensItsScreenWhenSignedIn) {
  game.frames(2);
  ASSERT_TRUE(menu->gameCenterButton);
  game.tap(menu->gameCenterButton);
  ASSERT_TRUE(game.settleOn<game_PendingScreen>());
  EXPECT_EQ(GameHost::pendingTitle(), "Game Center");
  EXPECT_EQ(ovix_Display::instance->current->parent.get(), menu.get());
  game.tapBack();
  EXPECT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// A player who signed out since the button came: pressing it signs in again, and the
// screen opens on the event 3 that follows, once.
TEST(MainMenuGameCenterTest, PressedWhileSignedOutTheScreenOpensOnTheNextSignIn) {
  GameHost game;
  game.host.config.gameCenterSignedIn = false;
  ASSERT_TRUE(game.bootToMainMenu());
  game.frames(2);
  auto menu = GameHost::current<game_MainMenuScreen>();
  ovix_GameCenterService__ref service = game_MainMenuScreen::gameCenter();
  ASSERT_TRUE(service);
  EXPECT_FALSE(menu->gameCenterButton) << "not signed in: no button";
  EXPECT_FALSE(GameHost::app()->getSetting(game_MainMenuScreen::kGameCenterSignedIn));
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  ASSERT_TRUE(menu->gameCenterButton);
  menu->handleEvent(game_MainMenuScreen::kNotSignedIn, service, nullptr);

  game.tap(menu->gameCenterButton);
  game.frames(2);
  EXPECT_TRUE(menu->openGameCenterWhenSignedIn);
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>()) << "the stand-in said no again";
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  EXPECT_FALSE(menu->openGameCenterWhenSignedIn);
  ASSERT_TRUE(game.settleOn<game_PendingScreen>());
  EXPECT_EQ(GameHost::pendingTitle(), "Game Center");
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  game.frames(20);
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>());
}

// The leaderboard entry shows the pending screen until the toolkit has its screen.
TEST_F(MainMenuScreenTest, TheLeaderboardEntryShowsThePendingScreen) {
  game.tap(entry(game_MainMenuScreen::kLeaderboard));
  ASSERT_TRUE(game.settleOn<game_PendingScreen>());
  EXPECT_EQ(GameHost::pendingTitle(), "Leaderboard");
}

TEST_F(MainMenuScreenTest, ASecondMenuReplacesTheInstance) {
  game_MainMenuScreen__ref second = make<game_MainMenuScreen>();
  EXPECT_EQ(game_MainMenuScreen::instance.get(), second.get());
  EXPECT_TRUE(second->signInPending);
  EXPECT_FALSE(second->openGameCenterWhenSignedIn);
  game.app()->setCurrent(second);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(game_PlayMenuScreen::instance->parent.get(), second.get());
}

}  // namespace
}  // namespace ovix_test
