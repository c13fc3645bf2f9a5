// The menu skin: the entry list's size and place, the bottom picture's transform, the
// style sheet it fills from the demo's font set, and its background, made once and
// without a scene when the game data holds none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectList.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Image.h"
#include "engine/online/NewsItem.h"
#include "engine/text/FontSet.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Style.h"
#include "game/core/Hooks.h"
#include "game/core/data/WeightTable.h"
#include "game/core/scene/PulsePanel.h"
#include "game/core/scene/ScrollingBand.h"
#include "game/core/scene/Timeline.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/game/frontend/GameHost.h"
#include "tools/bundlegen/DemoNumbers.h"
#include "tests/support/FakeFont.h"

namespace ovix_test {
namespace {

// FakeFont's advances (10 pixels a character) on 30-pixel lines.
OVIX_REF(ThirtyPixelFont, FakeFont);
struct ThirtyPixelFont : FakeFont {
  using ref = ThirtyPixelFont__ref;
  jint getLineHeight() override { return 30; }
};

// A skin over no game data: the style sheet filled without a font set, the list font
// one of 30-pixel lines; the virtual size and the statics come back afterwards.
class MenuSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    skin = make<game_MenuSkin>();
    game_MenuSkin::initTheme();
    ovix_UITheme::listItemFont = make<ThirtyPixelFont>();
  }
  void TearDown() override {
    ovix_Display::virtualWidth = width_;
    ovix_Display::virtualHeight = height_;
    game_MenuSkin::clinit();
    ovix_UITheme::clinit();
  }

  game_MenuSkin__ref skin;

 private:
  jint width_ = ovix_Display::virtualWidth;
  jint height_ = ovix_Display::virtualHeight;
};

TEST_F(MenuSkinTest, TheEntryListHangsFromTheTopRightWithRowsOfOneAndAHalfToTwoLines) {
  const std::vector<std::string> ten(10, "Entry"), twelve(12, "Entry");
  const struct {
    const char* what;
    std::vector<std::string> captions;
    jint row;    // (540 - 56) / n within 45 and 60
    jint width;  // the widest caption (10 pixels a character) + 90
  } cases[] = {
      {"three entries", {"Play", "Leaderboard", "Settings"}, 60, 110 + 90},
      {"one entry", {"Play"}, 60, 40 + 90},
      {"no entry", {}, 45, 90},
      {"ten entries", ten, 48, 50 + 90},
      {"twelve entries", twelve, 45, 50 + 90},
  };
  ovix_Display::virtualHeight = 540;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_Container__ref list = make<ovix_Container>();
    for (size_t i = 0; i < c.captions.size(); ++i) {
      ovix_Widget__ref entry =
          skin->makeListItem(list, nullptr, static_cast<jint>(i), jstrLatin1(c.captions[i]));
      // A pulsing panel with its caption at the right edge, 20 and 70 pixels in.
      ASSERT_TRUE(isInstanceOf<game_PulsePanel>(entry));
      auto label = ref_cast<ovix_Label__ref>(ref_cast<game_PulsePanel__ref>(entry)->getChild(0));
      EXPECT_EQ(label->anchor, game_MenuSkin::kCaptionAnchor);
      EXPECT_EQ(label->getStyle()->paddingLeft, 20);
      EXPECT_EQ(label->getStyle()->paddingRight, 70);
    }
    skin->onItemListSet(list);
    const ovix_Style& style = *list->getStyle();
    EXPECT_EQ(style.hAlign, ovix_Style::kRight);
    EXPECT_EQ(style.vAlign, ovix_Style::kTop);
    EXPECT_EQ(style.marginTop, 16);
    EXPECT_EQ(style.marginLeft, 0);
    EXPECT_EQ(style.marginRight, 0);
    EXPECT_EQ(style.widthMode, ovix_Style::kFixed);
    EXPECT_EQ(style.heightMode, ovix_Style::kFixed);
    EXPECT_EQ(style.width, c.width);
    EXPECT_EQ(style.height, c.row * static_cast<jint>(c.captions.size()));
  }
}

TEST_F(MenuSkinTest, TheBottomPictureSpansTheWidthWithItsBottomOnTheScreensBottom) {
  const struct {
    jint width, height;
    jint scale;       // 16.16: screen width / 256
    jint translateY;  // 16.16: height - 24 x scale
  } cases[] = {
      {960, 540, 0x3C000, (540 - 90) << 16},
      {1200, 600, 0x4B000, 0x1E78000},  // 600 - 112.5
  };
  ovix_Image__ref picture = make<ovix_Image>();
  picture->width = 256;
  picture->height = 24;
  game_MenuSkin::bottomImage = picture;
  game_MenuSkin::bottomImageTransform = make<ovix_AffineFP>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ovix_Display::virtualWidth = c.width;
    ovix_Display::virtualHeight = c.height;
    game_MenuSkin::layoutBottomImage();
    const ovix_AffineFP& t = *game_MenuSkin::bottomImageTransform.get();
    EXPECT_EQ(t.a, c.scale);
    EXPECT_EQ(t.d, c.scale);
    EXPECT_EQ(t.b, 0);
    EXPECT_EQ(t.c, 0);
    EXPECT_EQ(t.tx, 0);
    EXPECT_EQ(t.ty, c.translateY);
  }
}

// The demo's font set: each font by its key, the mapped statics, the battle's fonts
// through the hooks; the background made at the first menu screen and kept.
TEST(MenuSkinGameTest, TheStyleSheetComesFromTheFontSetAndTheBackgroundIsMadeOnce) {
  GameHost game;
  ASSERT_TRUE(game.bootToMainMenu());
  ASSERT_TRUE(isInstanceOf<game_MenuSkin>(ovix_UITheme::instance.ref()));
  const struct {
    const char* what;
    ovix_Font* font;
    jint key;
  } fonts[] = {
      {"list", ovix_UITheme::listItemFont.get(), 1},
      {"button", ovix_UITheme::buttonFont.get(), 2},
      {"message", ovix_UITheme::messageFont.get(), 3},
      {"title", ovix_UITheme::auxFont.get(), 4},
      {"label", ovix_UITheme::auxFontAlt.get(), 5},
      {"ranking", ovix_UITheme::rankingFont.get(), 6},
      {"battle", game_MenuSkin::battleFont.get(), 9},
      {"news title", ovix_UITheme::newsTitleFont.get(), 4},
      {"form", ovix_UITheme::formFont.get(), 3},
  };
  for (const auto& f : fonts) {
    EXPECT_EQ(f.font, ovix_FontSetTable::getFont(f.key).get()) << f.what;
    EXPECT_TRUE(f.font) << f.what;
  }
  ovix_Font__ref floating, notice;
  game_Hooks::callBattleFonts(floating, notice);
  EXPECT_EQ(floating.get(), ovix_FontSetTable::getFont(9).get());
  EXPECT_EQ(notice.get(), ovix_FontSetTable::getFont(4).get());
  EXPECT_EQ(ovix_UITheme::splashFirstImage, 77);
  EXPECT_EQ(ovix_UITheme::splashSecondImage, 79);
  EXPECT_EQ(ovix_UITheme::buttonPadding, 22);
  EXPECT_EQ(ovix_UITheme::buttonSidePadding, 0);
  EXPECT_EQ(ovix_UITheme::linkListTitleColor, static_cast<jint>(0xFFFFF6D7u));
  EXPECT_EQ(ovix_UITheme::formValueColor, static_cast<jint>(0xFFFFE792u));
  EXPECT_EQ(ovix_UITheme::rankingOwnRowColor, static_cast<jint>(0xFF808080u));
  EXPECT_EQ(ovix_UITheme::rankingTabColor, static_cast<jint>(0xFFFFF6D7u));
  EXPECT_EQ(ovix_UITheme::rankingSubmitSetting, 2);
  EXPECT_EQ(ovix_UITheme::linkPromptSetting, 8);
  EXPECT_EQ(ovix_UITheme::rankingListParameter, 3);
  ASSERT_TRUE(ovix_UITheme::rankingBoardIds);
  EXPECT_EQ(ovix_UITheme::rankingBoardIds->length, 1);
  EXPECT_EQ(ovix_UITheme::linkListDefaultTitle.get(), game_MenuSkin::defaultTitle.get());
  // The host's screen is not wide and its model has no rounded corners.
  EXPECT_EQ(game_Hooks::callBottomInset(), 0);

  // The first-start question made the background; the main menu and the play menu keep it.
  ASSERT_TRUE(game_MenuSkin::backgroundScene);
  EXPECT_EQ(game_MenuSkin::backgroundScene.get(), ovix_Loadable::objectTable->data[97].get());
  const game_ScrollingBand* band = game_MenuSkin::band.get();
  const ovix_Image* picture = game_MenuSkin::bottomImage.get();
  ASSERT_TRUE(band && picture);
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  game.current<game_MainMenuScreen>()->onButton(game_MainMenuScreen::kPlay, nullptr);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  EXPECT_EQ(game_MenuSkin::band.get(), band);
  EXPECT_EQ(game_MenuSkin::bottomImage.get(), picture);
}

// Entry 97 holding something else: a log line, no scene, a plain background, and no
// second try at the next activation.
TEST(MenuSkinGameTest, AMenuSceneThatIsNoTimelineIsLeftOut) {
  GameHost game;
  ASSERT_TRUE(game.bootToMainMenu());
  ovix_Loadable::objectTable->data[97] = make<game_WeightTable>();
  game_MenuSkin::forgetBackground();
  testing::internal::CaptureStderr();
  game.current<game_MainMenuScreen>()->activate();
  game.current<game_MainMenuScreen>()->activate();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "[platform] menu scene: game data entry 97 is not a timeline; no scene is drawn\n");
  EXPECT_FALSE(game_MenuSkin::backgroundScene);
  EXPECT_TRUE(game_MenuSkin::band);
  game.frames(2);
  // The top-left corner, bare of the scene, is cleared black.
  EXPECT_TRUE(near(game.at(200, 100), Rgba{0, 0, 0, 255}, 0)) << toString(game.at(200, 100));
}

// The wall clock the rate notice is timed by, set by each case.
jlong g_rateClock = 0;
jlong rateClock() { return g_rateClock; }

// The rate notice over the demo game data: offered from one day to ten days after the
// first start (both ends in), while settings flag 1 is set and the carousel has its link.
class RateNoticeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    start_ = ovix_System::settingsTime;
    java_lang_System::setClock(&rateClock);
    ovix_System::settingsTime = kStart;
  }
  void TearDown() override {
    java_lang_System::setClock(nullptr);
    ovix_System::settingsTime = start_;
    recordedUrls().clear();
  }
  // The news list as the theme leaves it at that time.
  ovix_ObjectList__ref newsAt(jlong now) {
    g_rateClock = now;
    ovix_ObjectList__ref list = make<ovix_ObjectList>(4);
    ovix_UITheme::instance->addNewsItems(list);
    return list;
  }

  static constexpr jlong kStart = 1'700'000'000'000;
  static constexpr jlong kDay = 86'400'000;
  GameHost game;

 private:
  jlong start_ = 0;
};

TEST_F(RateNoticeTest, OfferedFromTheFirstToTheTenthDayAfterTheFirstStart) {
  const struct {
    const char* what;
    jlong now;
    bool offered;
  } cases[] = {
      {"a day less a millisecond", kStart + kDay - 1, false},
      {"a day exactly", kStart + kDay, true},
      {"ten days exactly", kStart + 10 * kDay, true},
      {"ten days and a millisecond", kStart + 10 * kDay + 1, false},
  };
  ASSERT_TRUE(game.app()->getSetting(game_MenuSkin::kRateNoticeSetting)) << "set for a new player";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_ObjectList__ref list = newsAt(c.now);
    ASSERT_EQ(list->size(), c.offered ? 1 : 0);
    if (!c.offered) continue;
    auto notice = ref_cast<ovix_NewsItem__ref>(list->get(0));
    EXPECT_EQ(notice->kind, game_MenuSkin::kRateNoticeKind);
    EXPECT_EQ(notice->time, kStart);
    EXPECT_EQ(javaStringToPlatformString(notice->link), std::string(ovix_bundlegen::kGameWebHost) + "rate")
        << "the demo carousel's extra link";
    EXPECT_EQ(javaStringToPlatformString(notice->title), "Enjoying the game?");
    EXPECT_EQ(javaStringToPlatformString(notice->imageName), "images/rate-notice.png");
  }
}

TEST_F(RateNoticeTest, NotOfferedWithoutItsFlagItsLinkOrAFirstStartTime) {
  const jlong inside = kStart + 2 * kDay;
  const struct {
    const char* what;
    std::function<void()> breakIt;
  } cases[] = {
      {"flag 1 clear", [&] { game.app()->setSetting(game_MenuSkin::kRateNoticeSetting, false); }},
      {"no carousel", [] { ovix_CarouselScreen::lastRead = nullptr; }},
      {"a carousel without its link", [] { ovix_CarouselScreen::lastRead->extraLink = nullptr; }},
      {"no first-start time", [] { ovix_System::settingsTime = 0; }},
  };
  ASSERT_EQ(newsAt(inside)->size(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_CarouselScreen__ref carousel = ovix_CarouselScreen::lastRead.ref();
    java_lang_String__ref link = carousel->extraLink;
    c.breakIt();
    EXPECT_EQ(newsAt(inside)->size(), 0);
    ovix_CarouselScreen::lastRead = carousel;
    carousel->extraLink = link;
    game.app()->setSetting(game_MenuSkin::kRateNoticeSetting, true);
    ovix_System::settingsTime = kStart;
  }
}

// A chosen entry opens its link only when it is a web address; the rate notice, chosen,
// is not offered again whatever its link.
TEST_F(RateNoticeTest, AChosenEntryOpensItsWebLinkAndTheNoticeGoesForGood) {
  const struct {
    const char* what;
    jint kind;
    const char16_t* link;  // null: none
    const char* opened;    // "": nothing
    bool flagAfter;
  } cases[] = {
      {"the rate notice", game_MenuSkin::kRateNoticeKind, u"https://example.com/more",
       "https://example.com/more", false},
      {"another entry", 0, u"http://example.com/news", "http://example.com/news", true},
      {"a file link", 0, u"file:///etc/passwd", "", true},
      {"no link", 0, nullptr, "", true},
      {"the rate notice with a file link", game_MenuSkin::kRateNoticeKind, u"file:///x", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.app()->setSetting(game_MenuSkin::kRateNoticeSetting, true);
    recordedUrls().clear();
    ovix_NewsItem__ref item = make<ovix_NewsItem>();
    item->kind = c.kind;
    if (c.link) item->link = jstr(c.link);
    testing::internal::CaptureStderr();
    game_MenuSkin::openNewsLink(item);
    const std::string log = testing::internal::GetCapturedStderr();
    if (*c.opened) {
      EXPECT_EQ(recordedUrls(), std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(recordedUrls().empty());
      EXPECT_NE(log.find("not a web address"), std::string::npos) << log;
    }
    EXPECT_EQ(game.app()->getSetting(game_MenuSkin::kRateNoticeSetting), c.flagAfter);
  }
  g_rateClock = kStart + 2 * kDay;
  EXPECT_EQ(newsAt(g_rateClock)->size(), 0) << "chosen once, not offered again";
}

}  // namespace
}  // namespace ovix_test
