// The info popup over a 960 x 600 screen with a 520-pixel frame (atlas image 24): the
// frame's height and place from the page's content, paging through a list, views reused
// by a second start, re-centring after a resize, what it draws, and the lists it refuses
// to show.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/ui/Container.h"
#include "game/core/Util.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "tests/game/core/pages/PageFixture.h"

namespace ovix_test {
namespace {

using ovix_bundle::GameTable;
using ovix_bundle::PageElementRecord;
using ovix_bundle::PageListRecord;
using ovix_bundle::PageStyleRecord;

constexpr jint kFrameWidth = 520;
constexpr jint kFrameHeight = 256;

class InfoPopupTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ovix_Display::setVirtualSize(960, 600);
    frame = putAtlasImage(game_InfoPopup::kFrameImage, "frame", kFrameWidth, kFrameHeight);
  }

  // A list of one page per content height: each page holds one image that tall and its
  // style has no spacing, so the image's height is the page's.
  game_PageList__ref listOfHeights(const std::vector<jint>& heights) {
    GameTable t = emptyTable();
    const int style = t.allocate(PageStyleRecord{}, "style");
    PageListRecord list;
    for (size_t i = 0; i < heights.size(); ++i) {
      const jint image = 1 + static_cast<jint>(i);
      putAtlasImage(image, "content " + std::to_string(i), 300, heights[i]);
      list.pages.push_back(
          {style, {t.allocate(PageElementRecord{.kind = 25, .image = image}, "")}});
    }
    const int entry = t.allocate(list, "list");
    return as<game_PageList>(readRecords(t), entry);
  }

  RecordingImage__ref frame;
  game_InfoPopup__ref popup = make<game_InfoPopup>();
};

TEST_F(InfoPopupTest, TheFrameIsAtLeast256HighAndThePageSitsCentredInIt) {
  const struct { jint content, frame; } cases[] = {{100, 256}, {224, 256}, {225, 257}, {400, 432}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    popup->start(listOfHeights({c.content}));
    ASSERT_TRUE(popup->active);
    EXPECT_EQ(popup->height, c.frame);
    const ovix_Container& view = *popup->pageView;
    EXPECT_EQ(view.getX(), 230);
    EXPECT_EQ(view.getWidth(), 500);
    EXPECT_EQ(view.getY(), (600 - c.content) / 2);
    EXPECT_EQ(view.getHeight(), c.content);
  }
}

TEST_F(InfoPopupTest, PaintDimsTheScreenThenStretchesTheFrameThenDrawsThePageAndHowToCloseIt) {
  popup->start(listOfHeights({400}));
  popup->paint();
  ASSERT_EQ(draw.calls.size(), 4u);
  const DrawCall& dim = draw.calls[0];
  EXPECT_EQ(dim.kind, DrawCall::kFill);
  EXPECT_EQ(dim.colour, static_cast<jint>(0xA0000000));
  EXPECT_EQ(dim.x, 0);
  EXPECT_EQ(dim.y, 0);
  EXPECT_EQ(dim.w, 960);
  EXPECT_EQ(dim.h, 600);
  // 432 pixels high, from y = (600 - 432) / 2, stretched vertically only.
  const DrawCall& f = draw.calls[1];
  EXPECT_EQ(f.what, "frame");
  EXPECT_EQ(f.x, (960 - kFrameWidth) / 2);
  EXPECT_EQ(f.y, 84);
  EXPECT_EQ(f.scaleX, 1.0f);
  EXPECT_EQ(f.scaleY, 432.0f / kFrameHeight);
  // The content, centred in the page's column.
  EXPECT_EQ(draw.calls[2].what, "content 0");
  EXPECT_EQ(draw.calls[2].x, 230 + (500 - 300) / 2);
  EXPECT_EQ(draw.calls[2].y, 100);
  // Under the frame, centred: how to close it.
  const DrawCall& line = draw.calls[3];
  EXPECT_EQ(line.what, "Click or press Return to continue");
  EXPECT_EQ(line.x + line.w / 2, 480);
  EXPECT_EQ(line.y, 84 + 432 + 12);

  // Another user of the shared transform left a translation in it: the frame stays put.
  game_Util::sharedTransformB->setTranslation(77 << 16, 55 << 16);
  draw.clear();
  popup->paint();
  ASSERT_EQ(draw.calls.size(), 4u);
  EXPECT_EQ(draw.calls[1].x, 220);
  EXPECT_EQ(draw.calls[1].y, 84);

  // A frame that reaches near the screen's bottom: the line stays on the screen.
  popup->start(listOfHeights({560}));
  draw.clear();
  popup->paint();
  ASSERT_EQ(draw.calls.size(), 4u);
  EXPECT_EQ(draw.calls[3].y + draw.calls[3].h, 600 - 12);
}

TEST_F(InfoPopupTest, ThreePagesPageTwiceThenCloseAndASecondStartReusesTheViews) {
  game_PageList__ref list = listOfHeights({100, 200, 300});
  popup->start(list);
  ASSERT_TRUE(popup->active);
  EXPECT_EQ(popup->pageIndex, 0);
  std::vector<ovix_Container*> shown{popup->pageView.get()};
  EXPECT_TRUE(popup->nextPage());
  shown.push_back(popup->pageView.get());
  EXPECT_TRUE(popup->nextPage());
  shown.push_back(popup->pageView.get());
  EXPECT_EQ(popup->height, 332);
  EXPECT_FALSE(popup->nextPage());
  EXPECT_FALSE(popup->active);
  EXPECT_EQ(popup->pageIndex, 3);
  EXPECT_FALSE(popup->nextPage()) << "stays closed";
  for (jint i = 0; i < 3; ++i) EXPECT_EQ(shown[i], list->getPageView(i).get()) << i;

  popup->start(list);
  EXPECT_TRUE(popup->active);
  EXPECT_EQ(popup->pageView.get(), shown[0]);
  EXPECT_EQ(popup->height, 256);
  EXPECT_TRUE(popup->nextPage());
  EXPECT_EQ(popup->pageView.get(), shown[1]);
}

TEST_F(InfoPopupTest, LayoutAfterAResizeCentresThePageAgain) {
  popup->start(listOfHeights({100, 300}));
  popup->nextPage();
  ovix_Display::setVirtualSize(800, 480);
  popup->layout();
  EXPECT_EQ(popup->pageView->getX(), 150);
  EXPECT_EQ(popup->pageView->getY(), 90);
  EXPECT_EQ(popup->height, 332);
  popup->paint();
  ASSERT_EQ(draw.calls.size(), 4u);
  EXPECT_EQ(draw.calls[0].w, 800);
  EXPECT_EQ(draw.calls[0].h, 480);
  EXPECT_EQ(draw.calls[3].x + draw.calls[3].w / 2, 400) << "the closing line centred again";
  EXPECT_EQ(draw.calls[1].x, 140);
  EXPECT_EQ(draw.calls[1].y, 74);
}

TEST_F(InfoPopupTest, AListWithoutPagesOrNoListLeavesThePopupInactiveAndDrawingNothing) {
  for (const game_PageList__ref& list : {game_PageList__ref(), listOfHeights({})}) {
    popup->start(listOfHeights({100}));  // active before
    ASSERT_TRUE(popup->active);
    popup->start(list);
    EXPECT_FALSE(popup->active);
    EXPECT_FALSE(popup->pageView);
    popup->layout();
    draw.clear();
    popup->paint();
    EXPECT_TRUE(draw.calls.empty());
    EXPECT_FALSE(popup->nextPage());
  }
  // Never started.
  auto fresh = make<game_InfoPopup>();
  fresh->layout();
  fresh->paint();
  EXPECT_TRUE(draw.calls.empty());
  EXPECT_FALSE(fresh->nextPage());
}

TEST_F(InfoPopupTest, WithoutImage24ThePageKeepsItsWidthAndNoFrameIsDrawn) {
  ovix_Image::atlas->frameImages->data[game_InfoPopup::kFrameImage] = nullptr;
  popup->start(listOfHeights({100}));
  EXPECT_EQ(popup->pageView->getX(), 230);
  EXPECT_EQ(popup->pageView->getWidth(), 500);
  popup->paint();
  ASSERT_EQ(draw.calls.size(), 3u);
  EXPECT_EQ(draw.calls[0].kind, DrawCall::kFill);
  EXPECT_EQ(draw.calls[1].what, "content 0");
  EXPECT_EQ(draw.calls[2].what, "Click or press Return to continue");
}

}  // namespace
}  // namespace ovix_test
