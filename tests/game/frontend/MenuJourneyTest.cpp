// The menus as a player meets them, on the headless host with real GLES, against the
// web-service stand-in on loopback: from an empty documents folder, by injected touches,
// bounded in frames; then a second start over the same folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UrlBackend.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinkListScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/VersusScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/System.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

int brightness(const Rgba& c) { return c.r + c.g + c.b; }

jlong journeyWallClock() { return 1'750'000'000'000; }

// The skin's colours of ranking rows and news titles.
constexpr unsigned kOwnRowColour = 0xFF808080;
constexpr unsigned kRowColour = 0xFFFFF6D7;
constexpr unsigned kNewsTitleColour = 0xFFFFF6D7;
// The downloadable news picture's flat colour.
constexpr Rgba kDownloadedRgba{0x20, 0x80, 0xE0, 255};

// The picture of an icon button: its first child.
ovix_Widget__ref iconOf(const ovix_Widget__ref& button) {
  return ref_cast<ovix_Container__ref>(button)->getChild(0);
}

Rgba centreOf(GameHost& game, const ovix_Widget__ref& w) {
  return game.host.virtualPixel(w->getX() + w->getWidth() / 2, w->getY() + w->getHeight() / 2);
}

// The stand-in's leaderboard, seen from the main menu's entry 2: its three rows, the
// player's own in its colour, the others in theirs.
void expectLeaderboard(GameHost& game) {
  auto screen = GameHost::current<ovix_LeaderboardScreen>();
  ASSERT_GE(game.framesUntil([&] { return screen->scrollView && !screen->isPopupShown(); }, 600), 0);
  game.frames(8);
  game.screenshot("journey-leaderboard");
  ASSERT_TRUE(game.host.capture());
  auto column = screen->scrollView;
  ASSERT_EQ(column->getChildCount(), 6);
  for (jint i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto row = ref_cast<ovix_Container__ref>(column->getChild(2 * i));
    auto name = ref_cast<ovix_Container__ref>(row->getChild(1))->getChild(0);
    EXPECT_GT(game.pixelsNear(name, i == 1 ? kOwnRowColour : kRowColour, 30), 10);
    if (i == 1) {
      EXPECT_EQ(game.pixelsNear(name, kRowColour, 20), 0);
    }
  }
}

// The stand-in's news, seen through the news button: the last item on top, the bundle
// and the downloaded picture inside their views, the titles in their colour; the linked
// row opens its link and leaves the screen as it is.
void expectNews(GameHost& game) {
  auto news = GameHost::current<ovix_NewsScreen>();
  ASSERT_GE(game.framesUntil(
                [&] { return news->state == ovix_NewsScreen::kLoaded && !news->isPopupShown(); }, 600),
            0);
  game.frames(12);  // the texts are laid out in the frames after the list is built
  game.screenshot("journey-news");
  ASSERT_TRUE(game.host.capture());
  auto list = ref_cast<ovix_Container__ref>(news->content->getChild(0));
  ASSERT_EQ(list->getChildCount(), 3);
  auto rowOf = [&](jint i) { return ref_cast<ovix_Container__ref>(list->getChild(2 * i)); };
  EXPECT_LT(rowOf(0)->getY(), rowOf(1)->getY());
  // Row 0 is the last item (linked, a bundle picture), row 1 the downloaded picture.
  auto bundled = rowOf(0)->getChild(0);
  auto downloaded = rowOf(1)->getChild(0);
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(bundled));
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(downloaded));
  const Rgba green = rgbaOf(ovix_bundlegen::kCarouselPictures[1].colour);
  EXPECT_TRUE(near(centreOf(game, bundled), green, 4)) << toString(centreOf(game, bundled));
  EXPECT_TRUE(near(centreOf(game, downloaded), kDownloadedRgba, 4)) << toString(centreOf(game, downloaded));
  for (jint i = 0; i < 2; ++i) {
    auto text = ref_cast<ovix_Container__ref>(rowOf(i)->getChild(rowOf(i)->getChildCount() - 1));
    auto titleLine = ref_cast<ovix_Container__ref>(text->getChild(0));
    EXPECT_GT(game.pixelsNear(titleLine->getChild(0), kNewsTitleColour, 30), 10) << i;
  }
  recordedUrls().clear();
  game.tap(rowOf(0));
  game.frames(2);
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"https://example.com/news"});
  EXPECT_TRUE(GameHost::showing<ovix_NewsScreen>());
  recordedUrls().clear();
}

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
  // at the bottom left, with its trophy, light, in the middle.
  const ovix_Panel__ref button = GameHost::current<game_MainMenuScreen>()->gameCenterButton;
  ASSERT_TRUE(button);
  EXPECT_EQ(button->getX(), 0);
  EXPECT_EQ(button->getY() + button->getHeight(), h);
  const ovix_Widget__ref trophy = iconOf(button);
  const Rgba icon = game.host.virtualPixel(trophy->getX() + ovix_bundlegen::kFlatInset,
                                           trophy->getY() + ovix_bundlegen::kFlatInset);
  EXPECT_TRUE(icon.g > icon.r + 40 && icon.g > icon.b + 40) << toString(icon);
  const Rgba cup = game.host.virtualPixel(trophy->getX() + trophy->getWidth() / 2,
                                          trophy->getY() + trophy->getHeight() * 2 / 5);
  EXPECT_TRUE(cup.r > 200 && cup.g > 200 && cup.b > 200) << "the trophy's cup: " << toString(cup);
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
  // The game's title across the bottom, its gold letters lit by the strip.
  int gold = 0;
  for (jint y = h - strip - 20; y < h; ++y) {
    for (jint x = w / 4; x < w * 3 / 4; ++x) {
      const Rgba v = game.host.virtualPixel(x, y);
      gold += v.r > 230 && v.g > 200 && v.b < 160 ? 1 : 0;
    }
  }
  EXPECT_GT(gold, 500) << "the title's letters";
}

TEST(MenuJourneyTest, FromTheFirstStartThroughTheMenusAndBackAgain) {
  TempDir documents;
  WebServiceStandIn standIn(sharedTestKey());
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 64 * 48; ++i) rgb.insert(rgb.end(), {kDownloadedRgba.r, kDownloadedRgba.g, kDownloadedRgba.b});
  const std::vector<uint8_t> picture = encodePng(rgb, 64, 48, 3);
  standIn.server().server().Get("/pictures/news.png", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(picture.begin(), picture.end()), "image/png");
  });
  ASSERT_TRUE(standIn.start());
  standIn.setNews(nlohmann::json::array({
      {{"age", 300}, {"title", "Downloaded"}, {"text", "A picture|from the web"},
       {"image", standIn.baseUrl() + "/pictures/news.png"}},
      {{"age", 200}, {"title", "Linked"}, {"text", "With a link"},
       {"link", "https://example.com/news"}, {"image", ovix_bundlegen::kCarouselPictures[1].file}},
  }));
  standIn.setRanking(nlohmann::json::array({
      {{"name", "Ann"}, {"rank", 0}, {"value", 950}},
      {{"name", "Me"}, {"rank", 1}, {"value", 900}, {"own", 1}},
      {{"name", "Bo"}, {"rank", 2}, {"value", 850}},
  }));
  {
    GameHost game(documents.path(), GameHost::Network::kOnline);
    game.host.config.serviceUrl = standIn.baseUrl();
    game.host.config.serviceKeyText = sharedTestKey().publicText();
    ASSERT_TRUE(game.bootToMainMenu());
    game.frames(10);
    game.screenshot("journey-main-menu");
    expectMainMenuLooks(game);
    auto main = GameHost::current<game_MainMenuScreen>();
    // The host's wall clock starts near the epoch, where no news check is due; from
    // here on it reads a day of this century, so the menu's next activation checks.
    java_lang_System::setClock(&journeyWallClock);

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
    EXPECT_EQ(game.glyphFault(back, ovix_bundlegen::kBackIcon), "") << "the back arrow";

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

    // The versus screen, and back.
    game.tap(GameHost::childWithId(play->entryList, game_PlayMenuScreen::kVersus));
    ASSERT_TRUE(game.settleOn<game_VersusScreen>());
    ovix_Display::instance->current->onBack();
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

    // The multiplayer menu, its custom battle set-up, and back twice.
    game.tap(GameHost::childWithId(play->entryList, game_PlayMenuScreen::kMultiplayer));
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
    game.tap(GameHost::childWithId(GameHost::current<game_OnlineMenuScreen>()->itemContainer,
                                   game_OnlineMenuScreen::kCustomBattle));
    ASSERT_TRUE(game.settleOn<game_CustomBattleScreen>());
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    // Back on the menu: the stand-in's unseen news brings the news button, top left.
    ASSERT_GE(game.framesUntil([&] { return bool(main->newsButton); }, 600), 0)
        << standIn.requestCount() << " requests";
    game.frames(5);
    game.screenshot("journey-main-menu-news");
    ASSERT_TRUE(game.host.capture());
    EXPECT_EQ(main->newsButton->getX(), 0);
    EXPECT_EQ(main->newsButton->getY(), 0);
    EXPECT_EQ(game.glyphFault(iconOf(main->newsButton), ovix_bundlegen::kNewsIcon), "");

    // The leaderboard entry, and back.
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kLeaderboard));
    ASSERT_TRUE(game.settleOn<ovix_LeaderboardScreen>());
    expectLeaderboard(game);
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // The news button: the items, and back; the button then shows news read.
    game.tap(main->newsButton);
    ASSERT_TRUE(game.settleOn<ovix_NewsScreen>());
    expectNews(game);
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.frames(1);  // one that draws its picture
    ASSERT_TRUE(game.host.capture());
    EXPECT_EQ(game.glyphFault(iconOf(main->newsButton), ovix_bundlegen::kNewsReadIcon), "");

    // The carousel (its middle picture, the green one, above the base line), the link
    // list and the Game Center menu, each and back.
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kCarousel));
    ASSERT_TRUE(game.settleOn<ovix_CarouselScreen>());
    game.frames(5);
    game.screenshot("journey-carousel");
    const Rgba middle = game.at(GameHost::kWidth / 2, ovix_CarouselScreen::kBaseLine - 20);
    EXPECT_TRUE(near(middle, rgbaOf(ovix_bundlegen::kCarouselPictures[1].colour), 8)) << toString(middle);
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kLinks));
    ASSERT_TRUE(game.settleOn<ovix_LinkListScreen>());
    game.frames(5);
    game.screenshot("journey-links");
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.tap(main->gameCenterButton);
    ASSERT_TRUE(game.settleOn<ovix_GameCenterScreen>());
    game.frames(5);
    game.screenshot("journey-game-center");
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    for (const ServiceRequest& r : standIn.requests()) {
      EXPECT_TRUE(r.problem.empty()) << r.path << ": " << r.problem;
    }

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
