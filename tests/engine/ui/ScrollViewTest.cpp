// The scroll view: the drag threshold, clamping, the glide and its decay, clicks kept or
// cancelled, the scroll bar's times, and the clipped paint in content coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// A view at (0, 50, 100, 100) over `rows` focusable rows of 30 pixels (row i has id i).
struct Scroller {
  explicit Scroller(int rowCount = 10) {
    view = make<ovix_ScrollView>();
    log = make<EventLog>();
    for (int i = 0; i < rowCount; ++i) {
      auto row = make<SizedWidget>(100, 30);
      row->setFocusable(true);
      row->setId(i);
      row->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kTop));
      row->addListener(log);
      view->add(row);
      rows.push_back(row);
    }
    auto size = make<ovix_Rect>();
    view->getPreferredSize(size, 100, 100);
    view->setBounds(0, 50, 100, 100);
  }
  // A press at y0, drags through the points, each one frame apart.
  void gesture(jint y0, std::initializer_list<jint> drags) {
    view->pointerPressed(50, y0);
    for (jint y : drags) view->pointerDragged(50, y);
  }

  ovix_ScrollView__ref view;
  std::vector<SizedWidget__ref> rows;
  EventLog__ref log;
};

TEST(ScrollViewTest, ContentInColumnCoordinates) {
  TestDisplay display;
  Scroller s;
  EXPECT_EQ(s.view->getContentHeight(), 300);
  EXPECT_EQ(s.view->getHeight(), 100);
  EXPECT_EQ(s.rows[0]->getY(), 50);
  EXPECT_EQ(s.rows[9]->getY(), 50 + 270);
  EXPECT_EQ(s.view->widgetAt(10, 60).get(), s.view.get());
  s.view->update();
  for (auto& r : s.rows) EXPECT_EQ(r->updates, 0);  // children get no update
}

TEST(ScrollViewTest, ADragOf6DoesNotScrollOf7JumpsBy7) {
  TestDisplay display;
  Scroller s;
  s.gesture(100, {94});
  EXPECT_EQ(s.view->getScrollOffset(), 0);
  s.view->pointerDragged(50, 93);
  EXPECT_EQ(s.view->getScrollOffset(), 7);
  s.view->pointerDragged(50, 92);  // scrolling now: every pixel counts
  EXPECT_EQ(s.view->getScrollOffset(), 8);
}

TEST(ScrollViewTest, ClampedAtBothEnds) {
  TestDisplay display;
  Scroller s;
  s.gesture(100, {-900});
  EXPECT_EQ(s.view->getScrollOffset(), 200);
  s.view->pointerDragged(50, 2000);
  EXPECT_EQ(s.view->getScrollOffset(), 0);
  s.view->pointerReleased(50, 2000);
  s.view->fling(-100);  // towards the bottom, stopped at the end
  for (int i = 0; i < 30; ++i) s.view->update();
  EXPECT_EQ(s.view->getScrollOffset(), 200);
  EXPECT_EQ(s.view->velocity, 0);
}

TEST(ScrollViewTest, ADownwardDragAtTheTopStillLetsTheRowClick) {
  TestDisplay display;
  Scroller s;
  s.gesture(60, {80, 120, 200, 65});
  EXPECT_EQ(s.view->getScrollOffset(), 0);
  s.view->pointerReleased(50, 65);
  EXPECT_EQ(s.log->ids(), std::vector<jint>{0});
}

TEST(ScrollViewTest, AScrollingGestureCancelsTheClickAKeptOneClicksInContentCoordinates) {
  TestDisplay display;
  Scroller s;
  // Scrolled by 40: the release reaches the pressed row at (-1, -1), whatever lies
  // under the finger.
  s.gesture(140, {100});
  EXPECT_EQ(s.view->getScrollOffset(), 40);
  s.view->pointerReleased(50, 100);
  EXPECT_TRUE(s.log->events.empty());
  EXPECT_FALSE(s.rows[3]->isPressed());
  // Stopped, then a tap: the row under the finger in content coordinates clicks.
  for (int i = 0; i < 200 && s.view->velocity != 0; ++i) s.view->update();
  const jint offset = s.view->getScrollOffset();
  const jint y = 50 + 95 - offset;  // content y 145: row 3 (140 .. 169)
  s.view->pointerPressed(50, y);
  EXPECT_TRUE(s.rows[3]->isPressed());
  s.view->pointerReleased(50, y);
  EXPECT_EQ(s.log->ids(), std::vector<jint>{3});
}

TEST(ScrollViewTest, TheGlideIsAsymmetricBecauseTheShiftRoundsDown) {
  TestDisplay display;
  struct Case {
    std::initializer_list<jint> drags;
    jint offsetAtRelease;
    std::vector<jint> firstSteps;
    jint afterGlide;
  };
  // A last step of +20 (the finger moving down) glides the offset down by 100; a last
  // step of -20 up by 110.
  const Case cases[] = {{{0, -50, -30}, 130, {10, 9, 9, 8, 8}, 30},
                        {{80}, 20, {10, 10, 9, 9, 8}, 130}};
  for (const Case& c : cases) {
    Scroller s;
    s.gesture(100, c.drags);
    ASSERT_EQ(s.view->getScrollOffset(), c.offsetAtRelease);
    s.view->pointerReleased(50, 0);
    std::vector<jint> steps;
    jint before = s.view->getScrollOffset();
    for (int frame = 0; frame < 20; ++frame) {
      s.view->update();
      steps.push_back(std::abs(s.view->getScrollOffset() - before));
      before = s.view->getScrollOffset();
    }
    EXPECT_EQ(std::vector<jint>(steps.begin(), steps.begin() + 5), c.firstSteps);
    EXPECT_EQ(s.view->getScrollOffset(), c.afterGlide);
    EXPECT_EQ(s.view->velocity, 0);
  }
}

TEST(ScrollViewTest, APressWhileGlidingStopsItAndReachesNoChild) {
  TestDisplay display;
  Scroller s;
  s.view->fling(20);
  s.view->pointerPressed(50, 60);
  EXPECT_EQ(s.view->velocity, 0);
  EXPECT_FALSE(s.view->target);
  for (auto& r : s.rows) EXPECT_FALSE(r->isPressed());
  s.view->pointerReleased(50, 60);
  EXPECT_TRUE(s.log->events.empty());
}

TEST(ScrollViewTest, TheScrollBarsTimes) {
  TestDisplay display;
  DrawRecorder draw;
  Scroller s;  // laid out at the start clock: the bar shows for 540 ms
  auto barShown = [&](jint at) {
    display.setClock(at);
    draw.clear();
    s.view->paint();
    for (const DrawCall& c : draw.ofKind(DrawCall::kFill)) {
      if (static_cast<uint32_t>(c.colour) == 0x80808080u) return true;
    }
    return false;
  };
  const jint t0 = TestDisplay::kStartClock;
  EXPECT_TRUE(barShown(t0 + 539));
  EXPECT_FALSE(barShown(t0 + 540));
  // Moving keeps it; after the glide ends it stays 360 ms.
  s.view->fling(4);
  EXPECT_TRUE(barShown(t0 + 1000));
  auto bar = draw.ofKind(DrawCall::kFill).back();
  EXPECT_EQ(bar.x, 94);
  EXPECT_EQ(bar.w, 3);
  EXPECT_EQ(bar.y, 50 + 0 * 100 / 300);
  EXPECT_EQ(bar.h, 100 * 100 / 300);
  // The paint at t0 + 1000 was the last one while moving.
  while (s.view->velocity != 0) s.view->update();
  s.view->pointerReleased(0, 0);  // clears the scrolling flag the fling set
  EXPECT_TRUE(barShown(t0 + 1359));
  EXPECT_FALSE(barShown(t0 + 1360));

  // Content that fits: never a bar.
  Scroller shortList(3);
  display.setClock(t0);
  draw.clear();
  shortList.view->fling(10);
  shortList.view->paint();
  EXPECT_TRUE(draw.ofKind(DrawCall::kFill).empty());
}

TEST(ScrollViewTest, PaintClippedToTheViewsRowsWithOnlyOverlappingChildren) {
  TestDisplay display;
  DrawRecorder draw;
  Scroller s;
  display.setClock(TestDisplay::kStartClock + 10000);  // no bar
  for (auto& r : s.rows) r->fillColor = 0x11223344;
  s.gesture(100, {70});  // offset 30
  s.view->pointerReleased(50, 70);
  s.view->velocity = 0;
  draw.clear();
  s.view->paint();
  ASSERT_GE(draw.calls.size(), 2u);
  const DrawCall& clip = draw.calls.front();
  EXPECT_EQ(clip.kind, DrawCall::kClip);
  EXPECT_EQ(clip.x, 0);
  EXPECT_EQ(clip.y, 50);
  EXPECT_EQ(clip.w, 960);
  EXPECT_EQ(clip.h, 100);
  EXPECT_EQ(draw.calls.back().kind, DrawCall::kResetClip);
  // Content rows 30 .. 129 show: rows 1 to 4, each 30 pixels higher than its bounds.
  auto fills = draw.ofKind(DrawCall::kFill);
  ASSERT_EQ(fills.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(fills[k].y, 50 + 30 * (k + 1) - 30);
  EXPECT_EQ(s.rows[0]->paints, 0);
  EXPECT_EQ(s.rows[5]->paints, 0);
  EXPECT_EQ(ovix_Widget::originY, 0);  // restored

  s.view->clipChildren = false;
  draw.clear();
  s.view->paint();
  EXPECT_TRUE(draw.ofKind(DrawCall::kClip).empty());
  EXPECT_EQ(draw.ofKind(DrawCall::kResetClip).size(), 1u);
}

}  // namespace
}  // namespace ovix_test
