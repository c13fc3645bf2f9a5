// The menus as a player meets them, on the headless host with real GLES: from an empty
// documents folder, by injected touches, bounded in frames; then a second start over the
// same folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Container.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

int brightness(const Rgba& c) { return c.r + c.g + c.b; }

// The main menu's looks: the white captions in the entry list at the top right, the
// band behind it wider than the list, and the bottom picture adding its light across
// the bottom of the screen.
void expectMainMenuLooks(GameHost& game) {
  const ovix_Container__ref list = GameHost::current<game_MainMenuScreen>()->itemContainer;
  ASSERT_TRUE(list);
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  EXPECT_EQ(list->getX() + list->getWidth(), w);
  EXPECT_EQ(list->getY(), game_MenuSkin::kListTop);
  ASSERT_TRUE(game.host.capture());
  // Each caption shows white pixels in its row, right of the row's middle.
  for (jint i = 0; i < list->getChildCount(); ++i) {
    const ovix_Widget__ref entry = list->getChild(i);
    int white = 0;
    for (jint y = entry->getY(); y < entry->getY() + entry->getHeight(); ++y) {
      for (jint x = entry->getX() + entry->getWidth() / 2; x < w; ++x) {
        const Rgba c = game.host.virtualPixel(x, y);
        if (c.r > 220 && c.g > 220 && c.b > 220) ++white;
      }
    }
    EXPECT_GT(white, 10) << "entry " << i;
  }
  // The Game Center button (the stand-in signs in at once): its green picture, greyed,
  // at the bottom left.
  const ovix_Panel__ref button = GameHost::current<game_MainMenuScreen>()->gameCenterButton;
  ASSERT_TRUE(button);
  EXPECT_EQ(button->getX(), 0);
  EXPECT_EQ(button->getY() + button->getHeight(), h);
  const Rgba icon = game.host.virtualPixel(button->getX() + button->getWidth() / 2,
                                           button->getY() + button->getHeight() / 2);
  EXPECT_TRUE(icon.g > icon.r + 40 && icon.g > icon.b + 40) << toString(icon);
  // The bottom strip adds its colour: the screen's bottom row is lighter than the row
  // just above the strip by about the strip's colour.
  const jint strip = ovix_bundlegen::kBottomPictureHeight * w / ovix_bundlegen::kBottomPictureWidth;
  const uint32_t add = ovix_bundlegen::kBottomPictureColor;
  const int added = ((add >> 16) & 0xFF) + ((add >> 8) & 0xFF) + (add & 0xFF);
  for (jint x : {w / 8, w / 2}) {
    const Rgba below = game.host.virtualPixel(x, h - 4);
    const Rgba above = game.host.virtualPixel(x, h - strip - 8);
    EXPECT_GT(brightness(below), brightness(above) + added / 2)
        << x << ": " << toString(below) << " over " << toString(above);
  }
}

TEST(MenuJourneyTest, FromTheFirstStartThroughTheMenusAndBackAgain) {
  TempDir documents;
  {
    GameHost game(documents.path());
    ASSERT_TRUE(game.bootToMainMenu());
    game.frames(10);
    game.screenshot("journey-main-menu");
    expectMainMenuLooks(game);
    auto main = GameHost::current<game_MainMenuScreen>();

    // The first Play starts a quick battle at once; its menu leaves it for the play menu.
    ASSERT_TRUE(GameHost::app()->getSetting(game_MainMenuScreen::kBattleFirst));
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
    EXPECT_EQ(game_BattleScreen::instance->mode, game_BattleScreen::kTutorialBattle);
    ASSERT_GE(game.framesUntil(
                  [] { return game_BattleScreen::instance->state == game_BattleScreen::kLeverWait; },
                  300),
              0);
    game.host.pressKey(ovix_platform::keys::kBack);  // the battle's menu
    ASSERT_TRUE(game.settleOn<game_BattleMenuScreen>());
    game.tap(GameHost::childWithId(GameHost::current<game_BattleMenuScreen>()->itemList,
                         game_BattleMenuScreen::kLeave));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    game.frames(5);
    game.screenshot("journey-play-menu");
    auto play = GameHost::current<game_PlayMenuScreen>();
    const ovix_Widget__ref back = GameHost::childWithId(play->getRoot(), game_PlayMenuScreen::kBack);
    ASSERT_TRUE(back);
    EXPECT_TRUE(near(game.at(back->getX() + back->getWidth() / 2,
                             back->getY() + back->getHeight() / 2),
                     rgbaOf(ovix_bundlegen::kBackIcon.centre), 2));

    // Back, then Play opens the play menu: the flag went with the first battle.
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

    // The campaign map, and back.
    game.tap(GameHost::childWithId(play->entryList, game_PlayMenuScreen::kDataScreen));
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
    ovix_Display::instance->current->onBack();
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

    // Each entry whose screen is still to come, and back.
    const struct {
      jint id;
      const char* title;
    } pending[] = {{game_PlayMenuScreen::kMultiplayer, "Multiplayer"}};
    for (const auto& p : pending) {
      SCOPED_TRACE(p.title);
      testing::internal::CaptureStderr();
      game.tap(GameHost::childWithId(play->entryList, p.id));
      testing::internal::GetCapturedStderr();
      ASSERT_TRUE(game.settleOn<game_PendingScreen>());
      EXPECT_EQ(GameHost::pendingTitle(), p.title);
      game.screenshot("journey-pending");
      game.tapBack();
      ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    }
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // The leaderboard entry, and back.
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kLeaderboard));
    ASSERT_TRUE(game.settleOn<game_PendingScreen>());
    EXPECT_EQ(GameHost::pendingTitle(), "Leaderboard");
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // The pause writes the settings.
    game.host.view().onPause();
    EXPECT_FALSE(GameHost::app()->settingsDirty);
  }

  // A returning player: the main menu again, and Play opens the play menu at once.
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  EXPECT_FALSE(GameHost::app()->getSetting(game_MainMenuScreen::kBattleFirst));
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                       game_MainMenuScreen::kPlay));
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

}  // namespace
}  // namespace ovix_test
