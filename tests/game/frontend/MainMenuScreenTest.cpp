// The main menu over the booted game: its entries and the screens they open, the play
// entry with and without the battle-first flag, the news button, the Game Center button
// and sign-in, and its single instance.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectList.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/Image.h"
#include "engine/online/GameCenter.h"
#include "engine/online/NewsItem.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinkListScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/frontend/MenuSkin.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundlegen/DemoNumbers.h"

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

// The carousel's entry needs feature 13 and a carousel in the game data, the links'
// a link list in it.
TEST_F(MainMenuScreenTest, TheEntriesInTheirOrderAsThePlatformAndTheGameDataAllow) {
  ASSERT_TRUE(ovix_System::hasFeature(game_MainMenuScreen::kNewsFeature)) << "the host's device";
  EXPECT_EQ(idsOf(menu->itemContainer), (std::vector<jint>{1, 2, 3, 5, 4, 6}));
  const jint features = ovix_System::featureBits;
  ovix_CarouselScreen__ref carousel = ovix_CarouselScreen::lastRead.ref();
  ovix_LinkListScreen__ref links = ovix_LinkListScreen::lastRead.ref();
  const struct {
    const char* what;
    bool feature13, carousel, links;
    std::vector<jint> ids;
  } cases[] = {
      {"everything", true, true, true, {1, 2, 3, 5, 4, 6}},
      {"no feature 13", false, true, true, {1, 2, 3, 4, 6}},
      {"no carousel", true, false, true, {1, 2, 3, 4, 6}},
      {"no link list", true, true, false, {1, 2, 3, 5, 6}},
      {"neither", true, false, false, {1, 2, 3, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_System::featureBits =
        c.feature13 ? features : features & ~(1 << game_MainMenuScreen::kNewsFeature);
    ovix_CarouselScreen::lastRead = c.carousel ? carousel : nullptr;
    ovix_LinkListScreen::lastRead = c.links ? links : nullptr;
    ovix_Container__ref content = make<ovix_Container>();
    make<game_MainMenuScreen>()->buildContent(nullptr, content);
    EXPECT_EQ(idsOf(content), c.ids);
  }
  ovix_System::featureBits = features;
  ovix_CarouselScreen::lastRead = carousel;
  ovix_LinkListScreen::lastRead = links;
  game_MainMenuScreen::instance = menu;
}

// Each online entry shows its toolkit screen as a child of the menu; back returns.
TEST_F(MainMenuScreenTest, TheOnlineEntriesOpenTheirScreens) {
  const struct {
    const char* what;
    jint id;
    std::function<bool()> showing;
    ovix_Displayable* screen;
  } cases[] = {
      {"leaderboard", game_MainMenuScreen::kLeaderboard, [] { return GameHost::showing<ovix_LeaderboardScreen>(); },
       ovix_LeaderboardScreen::instance.get()},
      {"link list", game_MainMenuScreen::kLinks, [] { return GameHost::showing<ovix_LinkListScreen>(); },
       ovix_LinkListScreen::lastRead.get()},
      {"carousel", game_MainMenuScreen::kCarousel, [] { return GameHost::showing<ovix_CarouselScreen>(); },
       ovix_CarouselScreen::lastRead.get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.screen);
    game.tap(entry(c.id));
    ASSERT_GE(game.framesUntil(c.showing, 120), 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(ovix_Display::instance->current.get(), c.screen);
    EXPECT_EQ(c.screen->parent.get(), menu.get());
    // The leaderboard may be showing its error popup, which a tap also leaves.
    ovix_Display::instance->current->onBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  }
}

// The demo's links as a player meets them: Help opens the page the bundle ships, the
// home page (which the game does not have on the web) is told as leading nowhere, and
// the credits are plain text.
TEST_F(MainMenuScreenTest, TheLinksOpenTheHelpPageAndTellThatTheHomePageLeadsNowhere) {
  game.tap(entry(game_MainMenuScreen::kLinks));
  ASSERT_TRUE(game.settleOn<ovix_LinkListScreen>());
  auto links = GameHost::current<ovix_LinkListScreen>();
  game.frames(3);
  game.screenshot("link-list");
  ASSERT_EQ(links->itemCount(), 3);
  std::vector<ovix_Widget__ref> items;
  for (jint j = 0; j < 3; ++j) {
    items.push_back(GameHost::findWithId(links->getRoot(), j << 8 | ovix_LinkListScreen::kButtonItem));
    ASSERT_TRUE(items.back()) << j;
    ASSERT_TRUE(game.host.capture());
    EXPECT_GT(game.pixelsNear(items.back(), static_cast<unsigned>(ovix_UITheme::linkListItemColor), 40), 20)
        << "item " << j << " drawn";
  }
  EXPECT_TRUE(links->isLinkUsable(0) && links->isLinkUsable(1));
  EXPECT_FALSE(links->isLinkUsable(2)) << "the credits open nothing";

  recordedUrls().clear();
  game.tap(items[0]);
  const std::string help = std::string(ovix_build::bundleDir) + "/" + ovix_bundlegen::kHelpPage;
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{help});
  EXPECT_TRUE(std::filesystem::is_regular_file(help));
  EXPECT_FALSE(links->getNotice()) << "opened: nothing to tell";

  recordedUrls().clear();
  testing::internal::CaptureStderr();
  game.tap(items[1]);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(recordedUrls().empty());
  ASSERT_TRUE(links->getNotice());
  const std::string notice = javaStringToPlatformString(links->getNotice());
  EXPECT_NE(notice.find("leads to no page yet"), std::string::npos) << notice;
  EXPECT_NE(notice.find(ovix_bundlegen::kGameWebHost), std::string::npos) << notice;
  game.frames(3);
  game.screenshot("link-list-home-page");
  links->onBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// News events: event 1 brings the news button once (icon 45), pressing it shows icon 46
// and opens the news screen; event 2 opens the chosen entry's link.
TEST_F(MainMenuScreenTest, NewsBringsItsButtonOnceAndAChosenEntryOpensItsLink) {
  ovix_NewsScreen__ref news = ovix_NewsScreen::instance.ref();
  ASSERT_TRUE(news);
  auto iconOf = [](const ovix_Panel__ref& button) {
    return ref_cast<ovix_ImageView__ref>(button->getChild(0))->drawable.get();
  };
  game.frames(2);  // the Game Center button comes first
  EXPECT_FALSE(menu->newsButton);
  const jint children = menu->getRoot()->getChildCount();
  news->fireEvent(ovix_NewsScreen::kNewsEvent, nullptr);
  ASSERT_TRUE(menu->newsButton);
  const ovix_Panel__ref button = menu->newsButton;
  EXPECT_EQ(iconOf(button), ovix_Image::get(game_MainMenuScreen::kNewsIcon).get());
  EXPECT_EQ(button->getX(), 0);
  EXPECT_EQ(button->getY(), 0);
  EXPECT_EQ(menu->getRoot()->getChildCount(), children + 1);

  // An entry without a picture, so that the news screen lists it at once.
  ovix_NewsItem__ref story = make<ovix_NewsItem>();
  story->title = jstr(u"Story");
  story->text = jstr(u"Text");
  news->items->add(story);
  news->state = ovix_NewsScreen::kToLoad;
  game.tap(button);
  ASSERT_TRUE(game.settleOn<ovix_NewsScreen>());
  EXPECT_EQ(iconOf(button), ovix_Image::get(game_MainMenuScreen::kNewsReadIcon).get());
  ovix_Display::instance->current->onBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  news->fireEvent(ovix_NewsScreen::kNewsEvent, nullptr);
  EXPECT_EQ(menu->newsButton.get(), button.get());
  EXPECT_EQ(menu->getRoot()->getChildCount(), children + 1);
  EXPECT_EQ(iconOf(button), ovix_Image::get(game_MainMenuScreen::kNewsIcon).get());

  recordedUrls().clear();
  ovix_NewsItem__ref item = make<ovix_NewsItem>();
  item->link = jstr(u"https://example.com/story");
  news->fireEvent(ovix_NewsScreen::kChosenEvent, item);
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"https://example.com/story"});
  recordedUrls().clear();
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

// The button pressed while signed in opens the Game Center screen at once (the demo's
// catalogue has achievements and leaderboards, so its menu shows).
TEST_F(MainMenuScreenTest, TheGameCenterButtonOpensItsScreenWhenSignedIn) {
  game.frames(2);
  ASSERT_TRUE(menu->gameCenterButton);
  game.tap(menu->gameCenterButton);
  ASSERT_TRUE(game.settleOn<ovix_GameCenterScreen>());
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
  ASSERT_TRUE(game.settleOn<ovix_GameCenterScreen>());
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  game.frames(20);
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>());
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
