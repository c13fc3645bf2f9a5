// The link page: its record read (and refused without links, and damaged copies read
// or refused), the link each screen size opens, and over the booted game the demo's
// page shown from the main menu: a tap on the body or on the open button opens once and
// leaves, back opens nothing, the picture loaded on each showing and dropped on
// leaving, a page whose picture does not load, and a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/Image.h"
#include "engine/ui/Container.h"
#include "engine/ui/WidgetRoot.h"
#include "game/frontend/LinkPageScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/ByteReader.h"
#include "tests/support/DamagedCopies.h"
#include "tools/bundle/MenuScreenData.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

Bytes linkPageBytes(const ovix_bundle::LinkPageRecord& record) {
  ovix_bundle::DataWriter data;
  ovix_bundle::writeLinkPage(record, data);
  return data.bytes();
}

game_LinkPageScreen__ref readLinkPage(const ovix_bundle::LinkPageRecord& record) {
  auto page = make<game_LinkPageScreen>();
  page->read(readerOver(linkPageBytes(record)));
  return page;
}

std::vector<std::string> textsOf(const java_lang_String__array__ref& a) {
  std::vector<std::string> texts;
  for (jint i = 0; a && i < a->length; ++i) texts.push_back(javaStringToPlatformString(a->data[i]));
  return texts;
}

const ovix_bundle::LinkPageRecord kTwoLinks{.picture = 7,
                                            .extraTexts = {"x", "y"},
                                            .links = {"https://large.test/", "https://small.test/"},
                                            .upperText = "upper",
                                            .lowerText = "lower"};

TEST(LinkPageReadTest, ReadsTheRecordAndRefusesOneWithoutLinks) {
  auto page = readLinkPage(kTwoLinks);
  EXPECT_EQ(page->imageIndex, 7);
  EXPECT_EQ(textsOf(page->extraTexts), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(textsOf(page->links), (std::vector<std::string>{"https://large.test/", "https://small.test/"}));
  EXPECT_EQ(javaStringToPlatformString(page->upperText), "upper");
  EXPECT_EQ(javaStringToPlatformString(page->lowerText), "lower");
  EXPECT_FALSE(page->image) << "no picture until shown";

  ovix_bundle::LinkPageRecord one = kTwoLinks;
  one.links = {"https://only.test/"};
  one.extraTexts = {};
  EXPECT_EQ(textsOf(readLinkPage(one)->links), std::vector<std::string>{"https://only.test/"});

  ovix_bundle::LinkPageRecord none = kTwoLinks;
  none.links = {};
  try {
    readLinkPage(none);
    ADD_FAILURE() << "a page without links was read";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_NE(javaStringToPlatformString(e->getMessage()).find("link"), std::string::npos);
  }
}

TEST(LinkPageReadTest, DamagedRecordsReadOrAreRefused) {
  loadDamagedCopies(linkPageBytes(kTwoLinks), 4750, [](const Bytes& copy) {
    auto page = make<game_LinkPageScreen>();
    page->read(readerOver(copy));
    // What was read can be opened: there is a link.
    return page->links->length >= 1 && page->chosenLink();
  });
}

TEST(LinkPageReadTest, TheSmallerPhysicalSideChoosesTheLink) {
  const jint savedW = ovix_System::renderWidth;
  const jint savedH = ovix_System::renderHeight;
  ovix_bundle::LinkPageRecord one = kTwoLinks;
  one.links = {"https://only.test/"};
  const struct {
    jint w, h;
    const ovix_bundle::LinkPageRecord* record;
    const char* opened;
  } cases[] = {{479, 800, &kTwoLinks, "https://small.test/"},
               {800, 479, &kTwoLinks, "https://small.test/"},
               {480, 800, &kTwoLinks, "https://large.test/"},
               {479, 800, &one, "https://only.test/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ovix_System::renderWidth = c.w;
    ovix_System::renderHeight = c.h;
    recordedUrls().clear();
    readLinkPage(*c.record)->openLink();
    EXPECT_EQ(recordedUrls(), std::vector<std::string>{c.opened});
  }
  ovix_System::renderWidth = savedW;
  ovix_System::renderHeight = savedH;
  recordedUrls().clear();
}

// The demo's page over the booted game, opened from the main menu as a data screen is.
class LinkPageScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    menu = game.current<game_MainMenuScreen>();
    const auto& table = ovix_Loadable::objectTable.ref();
    for (jint i = 0; i < table->length && !page; ++i) {
      if (isInstanceOf<game_LinkPageScreen>(table->data[i])) {
        page = ref_cast<game_LinkPageScreen__ref>(table->data[i]);
      }
    }
    ASSERT_TRUE(page) << "the demo has a link page";
    // The demo's links lead nowhere (they are under .invalid and never opened): links
    // that open, so that the opening shows.
    demoLinks = page->links;
    page->links = newStringArray(2);
    page->links->data[0] = jstr(u"https://large.test/");
    page->links->data[1] = jstr(u"https://small.test/");
    recordedUrls().clear();
  }
  void TearDown() override {
    if (page) page->links = demoLinks;
    recordedUrls().clear();
  }
  void show() {
    page->parent = ovix_Displayable__ref(menu);
    ovix_Display::instance->setCurrent(page);
    ASSERT_TRUE(game.settleOn<game_LinkPageScreen>());
  }
  ovix_Widget__ref footerButton(jint id) {
    ovix_WidgetRoot__ref root = page->getRoot();
    for (jint i = 0; i < root->getChildCount(); ++i) {
      auto child = root->getChild(i);
      if (child->getId() == id) return child;
      if (isInstanceOf<ovix_Container>(child)) {
        if (auto found = GameHost::childWithId(ref_cast<ovix_Container__ref>(child), id)) {
          if (!isInstanceOf<ovix_Container>(found) || found->getWidth() < 900) return found;
        }
      }
    }
    return nullptr;
  }

  GameHost game;
  game_MainMenuScreen__ref menu;
  game_LinkPageScreen__ref page;
  java_lang_String__array__ref demoLinks;
};

TEST_F(LinkPageScreenTest, TapsOpenOnceAndLeaveAndBackOpensNothing) {
  const std::string link = javaStringToPlatformString(page->chosenLink());
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> opened;
  } cases[] = {
      {"the body", [&] { game.host.tap(GameHost::kWidth / 2, 150); }, {link}},
      {"the open button", [&] { game.tap(footerButton(game_LinkPageScreen::kOpen)); }, {link}},
      {"back", [&] { game.tapBack(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    show();
    ASSERT_TRUE(page->image) << "loaded on showing";
    recordedUrls().clear();
    c.act();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    EXPECT_EQ(recordedUrls(), c.opened);
    EXPECT_FALSE(page->image) << "dropped on leaving";
  }
}

// The colour channels only: the page clears to transparent black, and the mirror's
// grey 85 is a third of the picture's colour and alpha.
bool sameColour(const Rgba& a, unsigned r, unsigned g, unsigned b, int tolerance = 2) {
  return std::abs(a.r - static_cast<int>(r)) <= tolerance && std::abs(a.g - static_cast<int>(g)) <= tolerance &&
         std::abs(a.b - static_cast<int>(b)) <= tolerance;
}

TEST_F(LinkPageScreenTest, ScreenshotOfThePictureAndItsMirror) {
  show();
  game.frames(2);
  game.screenshot("link-page");
  const unsigned colour = ovix_bundlegen::kCarouselPictures[ovix_bundlegen::kLinkPagePicture].colour;
  const unsigned r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  const jint cx = ovix_Display::virtualWidth / 2;
  const jint w = ovix_bundlegen::kCarouselPictureWidth;
  const jint h = ovix_bundlegen::kCarouselPictureHeight;
  Rgba at = game.at(cx, 20 + h / 2);
  EXPECT_TRUE(sameColour(at, r, g, b)) << "the picture's centre: " << toString(at);
  // The mirror's lowest rows at its left, clear of the texts.
  at = game.at(cx - w / 2 + 8, 2 * h + 20 - 8);
  EXPECT_TRUE(sameColour(at, r * 85 / 255, g * 85 / 255, b * 85 / 255)) << "the mirror: " << toString(at);
  at = game.at(cx - w / 2 - 20, 20 + h / 2);
  EXPECT_TRUE(sameColour(at, 0, 0, 0, 0)) << "black beside it: " << toString(at);
}

TEST_F(LinkPageScreenTest, APictureThatDoesNotLoadLeavesTheTexts) {
  const jint saved = page->imageIndex;
  for (jint index : {-1, 30000}) {
    SCOPED_TRACE(index);
    page->imageIndex = index;
    show();
    EXPECT_FALSE(page->image);
    game.frames(2);
    ASSERT_TRUE(game.host.capture());
    // No picture: black where it would stand; the texts from 60 pixels down.
    const jint cx = ovix_Display::virtualWidth / 2;
    EXPECT_TRUE(sameColour(game.host.virtualPixel(cx - 100, 30), 0, 0, 0, 0));
    bool text = false;
    for (jint y = 60; y < 140 && !text; ++y) {
      for (jint x = cx - 150; x < cx + 150 && !text; x += 2) {
        text = !sameColour(game.host.virtualPixel(x, y), 0, 0, 0, 0);
      }
    }
    EXPECT_TRUE(text) << "the texts are drawn";
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  }
  page->imageIndex = saved;
}

}  // namespace
}  // namespace ovix_test
