// The tests' placeholder first screen's two entries on the test display: the introduction's
// pages in the info popup, turned by taps anywhere with a click and closed by back, and
// the slideshow, which comes back to the screen; entries whose content is missing open
// nothing.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Util.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/SlideshowScreen.h"
#include "tests/game/core/pages/PageFixture.h"
#include "tests/support/PlaceholderScreen.h"
#include "tests/support/TestTheme.h"

namespace ovix_test {
namespace {

using ovix_bundle::PageElementRecord;
using ovix_bundle::PageListRecord;
using ovix_bundle::PageStyleRecord;

class PlaceholderScreenTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    putAtlasImage(game_InfoPopup::kFrameImage, "frame", 520, 256);
    // The entries' captions take room.
    ovix_UITheme::buttonFont = ovix_Font::get(kFont20);
    ovix_UITheme::buttonPadding = 8;
  }
  void TearDown() override {
    ovix_UITheme::buttonFont = nullptr;
    ovix_UITheme::buttonPadding = 0;
    ovix_Loadable::objectTable = nullptr;
    PageTest::TearDown();
  }

  // The introduction (three pages) and a slideshow without pictures at their entries.
  void loadContent() {
    ovix_bundle::GameTable t = emptyTable();
    const int style = t.allocate(PageStyleRecord{}, "style");
    const int text = t.allocate(PageElementRecord{.kind = 22, .text = "page"}, "text");
    t.place(PlaceholderScreen::kPageListEntry,
            PageListRecord{.pages = {{style, {text}}, {style, {text}}, {style, {text}}}},
            "introduction");
    t.place(PlaceholderScreen::kSlideshowEntry, ovix_bundle::SlideshowRecord{}, "slideshow");
    ovix_Loadable::objectTable = readRecords(t);
  }

  // Presses and releases the centre of the widget with this id, a frame each.
  void tapWidget(jint id) {
    ovix_Widget__ref widget = find(screen->getRoot(), id);
    ASSERT_TRUE(widget) << "no widget " << id;
    display.tap(widget->getX() + widget->getWidth() / 2,
                widget->getY() + widget->getHeight() / 2);
  }
  static ovix_Widget__ref find(const ovix_Container__ref& container, jint id) {
    for (jint i = 0; i < container->getChildCount(); ++i) {
      ovix_Widget__ref child = container->getChild(i);
      if (child->getId() == id) return child;
      if (isInstanceOf<ovix_Container>(child)) {
        if (auto found = find(ref_cast<ovix_Container__ref>(child), id)) return found;
      }
    }
    return nullptr;
  }

  ScopedTheme theme{&display.log()};
  PlaceholderScreen__ref screen = make<PlaceholderScreen>();
};

TEST_F(PlaceholderScreenTest, TheIntroductionPagesWithATapAnywhereAndClosesAfterItsLastPage) {
  loadContent();
  display.show(screen);
  display.frame();
  tapWidget(PlaceholderScreen::kShowPages);
  const game_InfoPopup& popup = *screen->popup;
  ASSERT_TRUE(popup.active);
  EXPECT_EQ(popup.pageIndex, 0);

  // Painted over the screen: its dim is the frame's last fill.
  draw.clear();
  display.frame();
  const std::vector<DrawCall> fills = draw.ofKind(DrawCall::kFill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().colour, game_InfoPopup::kDim);
  ASSERT_GE(draw.calls.size(), 2u);
  EXPECT_EQ(draw.calls.end()[-2].what, "page") << "the page's text over the frame";
  EXPECT_EQ(draw.calls.back().what, "Click or press Return to continue") << "then how to close it";

  const jint clicks = game_Util::clickCounter;
  display.tap(5, 5);
  EXPECT_EQ(popup.pageIndex, 1);
  EXPECT_EQ(game_Util::clickCounter, clicks + 1);
  display.tap(900, 500);
  EXPECT_EQ(popup.pageIndex, 2);
  display.tap(480, 300);
  EXPECT_FALSE(popup.active);
  EXPECT_EQ(game_Util::clickCounter, clicks + 3);
  EXPECT_EQ(screen->hotspots->hitTest(480, 300), -1);
  draw.clear();
  display.frame();
  for (const DrawCall& c : draw.ofKind(DrawCall::kFill)) {
    EXPECT_NE(c.colour, game_InfoPopup::kDim) << "no popup once closed";
  }

  // Shown again, back closes it and the screen stays.
  tapWidget(PlaceholderScreen::kShowPages);
  ASSERT_TRUE(popup.active);
  EXPECT_EQ(popup.pageIndex, 0);
  display.switches.clear();
  screen->keyReleased(ovix_Displayable::kKeyBack);
  EXPECT_FALSE(popup.active);
  EXPECT_EQ(screen->hotspots->hitTest(5, 5), -1);
  EXPECT_TRUE(display.switches.empty());
}

TEST_F(PlaceholderScreenTest, TheSlideshowEntryShowsItAndItComesBack) {
  loadContent();
  display.show(screen);
  display.frame();
  display.switches.clear();
  tapWidget(PlaceholderScreen::kShowSlideshow);
  auto slideshow = ref_cast<game_SlideshowScreen__ref>(
      ovix_Loadable::get(PlaceholderScreen::kSlideshowEntry));
  ASSERT_EQ(display.switches.size(), 1u);
  EXPECT_EQ(display.switches[0].target, slideshow.get());
  EXPECT_EQ(slideshow->nextScreen.get(), screen.get());
  display.frames(30);
  ASSERT_EQ(display.display()->getCurrentScreen().get(), slideshow.get());
  // Without pictures the first tap ends it.
  display.switches.clear();
  display.tap(10, 10);
  ASSERT_EQ(display.switches.size(), 1u);
  EXPECT_EQ(display.switches[0].target, screen.get());
  display.frames(30);
  EXPECT_EQ(display.display()->getCurrentScreen().get(), screen.get());
}

TEST_F(PlaceholderScreenTest, EntriesWithoutTheirContentOpenNothing) {
  display.show(screen);
  display.frame();
  display.switches.clear();
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    if (loaded) {
      // Entries of other classes.
      ovix_bundle::GameTable t = emptyTable();
      t.place(PlaceholderScreen::kSlideshowEntry, ovix_bundle::WeightTableRecord{}, "other");
      ovix_Loadable::objectTable = readRecords(t);
    }
    tapWidget(PlaceholderScreen::kShowPages);
    tapWidget(PlaceholderScreen::kShowSlideshow);
    // No battle screen in these tables.
    tapWidget(PlaceholderScreen::kStartBattle);
    EXPECT_FALSE(screen->popup->active);
    EXPECT_TRUE(display.switches.empty());
  }
}

}  // namespace
}  // namespace ovix_test
