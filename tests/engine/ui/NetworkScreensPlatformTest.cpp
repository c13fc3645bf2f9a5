// A leaderboard, news screens (one whose pictures but one cannot be had) and the account
// form refusing a name drawn whole at 960 x 540 by the headless platform host with the
// demo fonts, against the stand-in web service on loopback, under a theme that clears to
// a known colour; checked at known pixels and written as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Display.h"
#include "engine/core/Localization.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/net/HttpBackend.h"
#include "engine/online/NewsItem.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Strings.h"
#include "engine/ui/TextEntryScreen.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextFormField.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "platform/linux/http/HttpConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

constexpr jint kScreensBackground = static_cast<jint>(0xFF203040);
constexpr Rgba kScreensBackgroundRgba{0x20, 0x30, 0x40, 255};
constexpr jint kOwnColour = static_cast<jint>(0xFFFFD040);
constexpr jint kRowColour = static_cast<jint>(0xFFFFFFFF);
constexpr jint kTitleColour = static_cast<jint>(0xFF40FF60);
constexpr jint kTabColour = static_cast<jint>(0xFF9090A0);
constexpr jint kMarkColour = static_cast<jint>(0xFFFF8000);
constexpr Rgba kDownloadedRgba{0x20, 0x80, 0xE0, 255};
constexpr jint kDownloadedRgbaArgb = static_cast<jint>(0xFF2080E0);

OVIX_REF(ScreensTheme, ovix_UITheme);
struct ScreensTheme : ovix_UITheme {
  using ref = ScreensTheme__ref;
  void paintBackground() override { ovix_GL::clear(kScreensBackground); }
};

Rgba rgbaOf(jint argb) {
  const auto u = static_cast<uint32_t>(argb);
  return {static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u),
          static_cast<uint8_t>(u >> 24)};
}

bool probeOnline(uint32_t) { return true; }
// A wall clock well after the epoch, so that a first news check is due.
jlong newsWallClock() { return 1'750'000'000'000; }

class NetworkScreensPlatformTest : public ::testing::Test {
 protected:
  NetworkScreensPlatformTest() : standIn(sharedTestKey()) {
    // A downloadable picture, flat blue, beside the service's paths.
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 64 * 48; ++i) rgb.insert(rgb.end(), {0x20, 0x80, 0xE0});
    picture = encodePng(rgb, 64, 48, 3);
    standIn.server().server().Get("/pictures/news.png", [this](const httplib::Request&,
                                                               httplib::Response& response) {
      response.set_content(std::string(picture.begin(), picture.end()), "image/png");
    });
    // Pictures that cannot be had: bytes that are no picture, and one a pixel wider than
    // a download may be ("/pictures/gone.png" is not served at all).
    standIn.server().server().Get("/pictures/text.png", [](const httplib::Request&,
                                                           httplib::Response& response) {
      response.set_content("not a picture", "image/png");
    });
    const std::vector<uint8_t> wide = encodePng(std::vector<uint8_t>(2049 * 3, 0x80), 2049, 1, 3);
    standIn.server().server().Get("/pictures/wide.png", [wide](const httplib::Request&,
                                                               httplib::Response& response) {
      response.set_content(std::string(wide.begin(), wide.end()), "image/png");
    });
  }
  void SetUp() override {
    ASSERT_TRUE(standIn.start());
    savedSettings = serviceSettings();
    host.config.windowWidth = 960;
    host.config.windowHeight = 540;
    host.config.serviceUrl = standIn.baseUrl();
    host.config.serviceKeyText = sharedTestKey().publicText();
    ASSERT_TRUE(host.boot());
    ovix_platform::httpConfig().probe = &probeOnline;
    // The headless host has no preferred languages; the service's log-in sends one.
    ovix_Localization::language = jstr(u"en");
    httpBackend().resetReachability();
    ovix_SpriteSheet::loadAll();
    ovix_Image::loadAtlas(true);
    ovix_Font::loadFonts(true);
    theme = make<ScreensTheme>();
    ovix_UITheme::buttonFont = ovix_Font::get(1);
    ovix_UITheme::messageFont = ovix_Font::get(1);
    ovix_UITheme::buttonPadding = 10;
    ovix_UITheme::buttonSidePadding = 16;
    ovix_OnlineService::clinit();
    service = make<ovix_OnlineService>(jstr(u"app-screens"));
  }
  void TearDown() override {
    for (const ServiceRequest& r : standIn.requests()) {
      if (!r.problem.empty()) ADD_FAILURE() << r.path << ": " << r.problem;
    }
    serviceSettings() = savedSettings;
    java_lang_System::setClock(nullptr);
    ovix_OnlineService::instance = nullptr;
    ovix_UITheme::instance = nullptr;
    ovix_UITheme::rankingBoardIds = nullptr;
    ovix_UITheme::rankingBoardNames = nullptr;
  }
  void showScreen(const ovix_Displayable__ref& screen) {
    screen->setActive(true);
    screen->setPaused(false);
    host.app()->setCurrentRaw(screen);
  }
  // Pixels of the widget's box close to the colour.
  int pixelsNear(const ovix_Widget__ref& w, jint colour, int tolerance = 40) {
    return host.pixelsNear(rgbaOf(colour), tolerance, w);
  }
  Rgba centreOf(const ovix_Widget__ref& w) {
    return host.virtualPixel(w->getX() + w->getWidth() / 2, w->getY() + w->getHeight() / 2);
  }

  // A leaderboard: own-row colour inside its name label, the other rows', the
  // separators' grey, the selected tab.
  void checkLeaderboard();
  // A news screen with a downloaded and a bundle picture, each inside its image view,
  // titles in their colour, the link mark only in the linked row, the last item on top.
  void checkNews();
  // The account form back from the toolkit's keyboard screen with a blank name typed:
  // the service's name in its field, under the rename-failed popup.
  void checkAccountNameRefused();
  // A news screen whose pictures but one cannot be had (no such bundle file, 404, bytes
  // that do not decode, too wide): every item listed, those without a picture, no error
  // popup; a second visit shows the list at once and asks for nothing.
  void checkNewsWithoutPictures();

  std::vector<uint8_t> picture;
  WebServiceStandIn standIn;
  ServiceSettings savedSettings;
  PlatformHost host;
  ScreensTheme__ref theme;
  ovix_OnlineService__ref service;
};

void NetworkScreensPlatformTest::checkLeaderboard() {
  standIn.setRanking(nlohmann::json::array({
      {{"name", "Ann"}, {"rank", 0}, {"value", 950}},
      {{"name", "Me"}, {"rank", 1}, {"value", 900}, {"own", 1}},
      {{"name", "Bo"}, {"rank", 2}, {"value", 850}},
  }));
  auto ids = newIntArray(2);
  ids->data[0] = 1;
  ids->data[1] = 2;
  auto names = newStringArray(2);
  names->data[0] = jstr(u"Wins");
  names->data[1] = jstr(u"Streak");
  ovix_UITheme::rankingBoardIds = ids;
  ovix_UITheme::rankingBoardNames = names;
  ovix_UITheme::rankingDefaultBoard = 2;
  ovix_UITheme::rankingFont = ovix_Font::get(1);
  ovix_UITheme::rankingOwnRowColor = kOwnColour;
  ovix_UITheme::rankingRowColor = kRowColour;
  ovix_UITheme::rankingTitleColor = kTitleColour;
  ovix_UITheme::rankingTabColor = kTabColour;
  ovix_UITheme::rankingMarginTop = 20;
  ovix_UITheme::rankingMarginH = 10;
  ovix_UITheme::rankingMarginBottom = 80;
  auto screen = make<ovix_LeaderboardScreen>();
  showScreen(screen);
  ASSERT_GE(host.framesUntil([&] { return screen->scrollView && !screen->isPopupShown(); }, 600), 0);
  host.frames(8);
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "leaderboard");

  EXPECT_TRUE(near(host.virtualPixel(2, 2), kScreensBackgroundRgba, 2));
  auto column = screen->scrollView;
  ASSERT_EQ(column->getChildCount(), 6);
  for (jint i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto row = ref_cast<ovix_Container__ref>(column->getChild(2 * i));
    auto nameLabel = ref_cast<ovix_Container__ref>(row->getChild(1))->getChild(0);
    const jint colour = i == 1 ? kOwnColour : kRowColour;
    EXPECT_GT(pixelsNear(nameLabel, colour), 10) << "its name in its colour";
    EXPECT_EQ(pixelsNear(nameLabel, i == 1 ? kRowColour : kOwnColour, 20), 0);
    // The separator's grey 0x80 at half alpha over the background.
    auto line = column->getChild(2 * i + 1);
    EXPECT_TRUE(near(centreOf(line), Rgba{0x90, 0x98, 0xA0, 255}, 6)) << toString(centreOf(line));
  }
  // The selected tab in the title colour, the other in the tab colour.
  auto header = ref_cast<ovix_Container__ref>(screen->content->getChild(0));
  auto tabs = ref_cast<ovix_Container__ref>(header->getChild(0));
  EXPECT_GT(pixelsNear(tabs->getChild(1), kTitleColour), 10);
  EXPECT_GT(pixelsNear(tabs->getChild(0), kTabColour, 20), 10);
  EXPECT_EQ(pixelsNear(tabs->getChild(0), kTitleColour, 20), 0);
  screen->setPaused(true);
  screen->setActive(false);
}

void NetworkScreensPlatformTest::checkNews() {
  const std::string bundlePicture = ovix_bundlegen::kCarouselPictures[1].file;
  standIn.setNews(nlohmann::json::array({
      {{"age", 300}, {"title", "Downloaded"}, {"text", "A picture|from the web"},
       {"image", standIn.baseUrl() + "/pictures/news.png"}},
      {{"age", 200}, {"title", "Linked"}, {"text", "With a link"},
       {"link", "https://example.com/news"}, {"image", bundlePicture}},
      {{"age", 100}, {"title", "Plain"}, {"text", "Nothing to open"}},
  }));
  ovix_UITheme::newsTitleFont = ovix_Font::get(1);
  ovix_UITheme::newsTextFont = ovix_Font::get(0);
  ovix_UITheme::newsTitleColor = kTitleColour;
  ovix_UITheme::newsTextColor = kRowColour;
  ovix_UITheme::newsLinkIconColor = kMarkColour;
  ovix_UITheme::linkIconImage = ovix_bundlegen::kImageWhite;
  ovix_UITheme::newsMarginTop = 10;
  ovix_UITheme::newsMarginH = 40;
  ovix_UITheme::newsMarginBottom = 80;
  ovix_NewsItem::lastNewsTime = 0;
  java_lang_System::setClock(&newsWallClock);
  auto news = make<ovix_NewsScreen>();
  news->checkForNews();
  ASSERT_GE(host.framesUntil([&] { return news->state == ovix_NewsScreen::kToLoad; }, 600), 0)
      << standIn.requestCount() << " requests";
  showScreen(news);
  ASSERT_GE(host.framesUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }, 600), 0);
  host.frames(12);  // the texts are laid out in the frames after the list is built
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "news");

  auto list = ref_cast<ovix_Container__ref>(news->content->getChild(0));
  ASSERT_EQ(list->getChildCount(), 5);
  auto rowOf = [&](jint i) { return ref_cast<ovix_Container__ref>(list->getChild(2 * i)); };
  // The last item on top.
  auto titleOf = [&](jint i) {
    auto row = rowOf(i);
    auto text = ref_cast<ovix_Container__ref>(row->getChild(row->getChildCount() - 1));
    return ref_cast<ovix_Container__ref>(text->getChild(0));
  };
  EXPECT_LT(rowOf(0)->getY(), rowOf(1)->getY());
  // Each picture inside its image view.
  auto downloaded = rowOf(2)->getChild(0);
  auto bundled = rowOf(1)->getChild(0);
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(downloaded));
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(bundled));
  EXPECT_TRUE(near(centreOf(downloaded), kDownloadedRgba, 4)) << toString(centreOf(downloaded));
  const Rgba green = rgbaOf(static_cast<jint>(ovix_bundlegen::kCarouselPictures[1].colour));
  EXPECT_TRUE(near(centreOf(bundled), green, 4)) << toString(centreOf(bundled));
  // Titles in the title colour; the link mark only in the linked row.
  for (jint i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto titleLine = titleOf(i);
    EXPECT_GT(pixelsNear(titleLine->getChild(0), kTitleColour), 10);
    EXPECT_EQ(pixelsNear(rowOf(i), kMarkColour, 20) > 0, i == 1);
  }
}

void NetworkScreensPlatformTest::checkNewsWithoutPictures() {
  const std::string url = standIn.baseUrl() + "/pictures/";
  standIn.setNews(nlohmann::json::array({
      {{"age", 500}, {"title", "No file"}, {"text", "Its picture is not in the bundle"},
       {"image", "images/no-such-picture.png"}},
      {{"age", 400}, {"title", "Gone"}, {"text", "Its picture is not found"}, {"image", url + "gone.png"}},
      {{"age", 300}, {"title", "Not a picture"}, {"text", "Its bytes do not decode"},
       {"image", url + "text.png"}},
      {{"age", 200}, {"title", "Too wide"}, {"text", "Its picture is 2049 pixels wide"},
       {"image", url + "wide.png"}},
      {{"age", 100}, {"title", "Shown"}, {"text", "Its picture came"}, {"image", url + "news.png"}},
  }));
  ovix_NewsItem::lastNewsTime = 0;
  auto news = make<ovix_NewsScreen>();
  news->checkForNews();
  ASSERT_GE(host.framesUntil([&] { return news->state == ovix_NewsScreen::kToLoad; }, 600), 0);
  showScreen(news);
  ASSERT_GE(host.framesUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }, 600), 0)
      << "popup: " << news->isPopupShown();
  host.frames(12);
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "news-pictures-failed");

  EXPECT_FALSE(news->isPopupShown());
  // Not dimmed by a popup.
  EXPECT_TRUE(near(host.virtualPixel(2, 2), kScreensBackgroundRgba, 2));
  auto list = ref_cast<ovix_Container__ref>(news->content->getChild(0));
  ASSERT_EQ(list->getChildCount(), 9) << "five rows and four separators";
  for (jint i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto row = ref_cast<ovix_Container__ref>(list->getChild(2 * i));
    ASSERT_EQ(row->getChildCount(), i == 0 ? 2 : 1) << "a picture only in the top row";
    auto text = ref_cast<ovix_Container__ref>(row->getChild(row->getChildCount() - 1));
    auto titleLine = ref_cast<ovix_Container__ref>(text->getChild(0));
    if (titleLine->getY() + titleLine->getHeight() > ovix_Display::virtualHeight) continue;
    EXPECT_GT(pixelsNear(titleLine->getChild(0), kTitleColour), 10) << "its title drawn";
    if (i > 0) {
      EXPECT_EQ(pixelsNear(row, kDownloadedRgbaArgb, 4), 0) << "no picture";
    }
  }
  auto shown = ref_cast<ovix_Container__ref>(list->getChild(0))->getChild(0);
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(shown));
  EXPECT_TRUE(near(centreOf(shown), kDownloadedRgba, 4)) << toString(centreOf(shown));

  // Left and opened again: the list at once, nothing asked for.
  const size_t requests = standIn.requestCount();
  news->setPaused(true);
  news->setActive(false);
  showScreen(news);
  host.frames(5);
  EXPECT_FALSE(news->isPopupShown());
  EXPECT_EQ(news->state, ovix_NewsScreen::kLoaded);
  EXPECT_EQ(standIn.requestCount(), requests);
  news->setPaused(true);
  news->setActive(false);
}

void NetworkScreensPlatformTest::checkAccountNameRefused() {
  ovix_UITheme::formFont = ovix_Font::get(1);
  ovix_UITheme::formCaptionColor = kTabColour;
  ovix_UITheme::formValueColor = kRowColour;
  ovix_UITheme::accountMarginTop = 20;
  ovix_UITheme::accountMarginH = 10;
  ovix_UITheme::accountMarginBottom = 80;
  const jint savedFeatures = ovix_System::featureBits;
  ovix_System::featureBits = 1 << 4;  // the toolkit's keyboard screen edits the name
  auto account = make<ovix_AccountScreen>();
  showScreen(account);
  ASSERT_GE(host.framesUntil([&] { return service->isSessionValid() && !account->isPopupShown(); }, 600), 0);
  account->nameField->getRow()->fireEvent(0, nullptr);
  ovix_TextEntryScreen* entry = nullptr;
  ASSERT_GE(host.framesUntil([&] {
    entry = dynamic_cast<ovix_TextEntryScreen*>(host.app()->getCurrentScreen().get());
    return entry && entry->isActive() && !entry->isPaused();
  }, 600), 0);
  entry->textField->setText(jstr(u""));
  for (char16_t c : std::u16string_view(u"   ")) entry->keyTyped(c);
  entry->keyTyped(13);
  ASSERT_GE(host.framesUntil([&] {
    return host.app()->getCurrentScreen().get() == account.get() && account->isActive() && !account->isPaused();
  }, 600), 0);
  host.frames(8);
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "account-name-refused");

  ASSERT_TRUE(account->isPopupShown());
  EXPECT_EQ(javaStringToPlatformString(account->popup->message),
            javaStringToPlatformString(ovix_Object::translate(strings::accountRenameFailed.ref())));
  EXPECT_EQ(javaStringToPlatformString(account->nameField->displayText), "player");
  // The form dimmed behind the message, which reads in light grey across the middle.
  const Rgba corner = host.virtualPixel(2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 0x20 + 0x30 + 0x40 - 40) << toString(corner);
  int white = 0;
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;
  for (jint y = h / 2 - 12; y < h / 2 + 12; ++y) {
    for (jint x = w / 4; x < w * 3 / 4; ++x) {
      const Rgba c = host.virtualPixel(x, y);
      if (c.r > 180 && c.g > 180 && c.b > 180) ++white;
    }
  }
  EXPECT_GT(white, 30) << "the message";
  ovix_System::featureBits = savedFeatures;
  account->setPaused(true);
  account->setActive(false);
  ovix_UITheme::formFont = nullptr;
}

// One host for every screen: each host loads the fonts and pictures anew, and the text
// caches of an earlier host's GL context do not carry over to the next.
TEST_F(NetworkScreensPlatformTest, TheOnlineScreensAtFullSize) {
  {
    SCOPED_TRACE("leaderboard");
    checkLeaderboard();
  }
  {
    SCOPED_TRACE("news");
    checkNews();
  }
  {
    SCOPED_TRACE("news without pictures");
    checkNewsWithoutPictures();
  }
  {
    SCOPED_TRACE("account");
    checkAccountNameRefused();
  }
}

}  // namespace
}  // namespace ovix_test
