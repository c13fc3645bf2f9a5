// The slider and the number spinner: their arithmetic, keys, drawing and auto-repeat.
#include <gtest/gtest.h>

#include "engine/graphics/Rect.h"
#include "engine/ui/NumberSpinner.h"
#include "engine/ui/Slider.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

ovix_Slider__ref slider(jint maximum, jint x, jint width, jint paddingX) {
  auto s = make<ovix_Slider>();
  s->setImages(make<RecordingDrawable>("track", 100, 10), make<RecordingImage>("fill", 100, 10));
  s->setMaximum(maximum);
  s->setPadding(3, paddingX);
  s->setBounds(x, 0, width, 16);
  return s;
}

TEST(SliderTest, ThePointerSetsTheValue) {
  TestDisplay display;
  struct Case {
    jint rel;
    jint value;
  };
  const Case cases[] = {{-20, 0}, {0, 0}, {5, 1}, {95, 10}, {100, 10}, {400, 10}};
  for (const Case& c : cases) {
    auto s = slider(10, 20, 100, 0);
    s->pointerPressed(20 + c.rel, 5);
    EXPECT_EQ(s->getValue(), c.value) << "rel " << c.rel;
    EXPECT_FALSE(s->isPressed());
    s->setValue(3);
    s->pointerDragged(20 + c.rel, 500);
    EXPECT_EQ(s->getValue(), c.value) << "dragged to rel " << c.rel;
  }
  // A track of no length: the quotient counts as 0, a press right of the padding gives 1.
  auto empty = slider(10, 0, 20, 10);
  empty->pointerPressed(11, 0);
  EXPECT_EQ(empty->getValue(), 1);
  empty->pointerPressed(10, 0);
  EXPECT_EQ(empty->getValue(), 0);
}

TEST(SliderTest, KeysStepATenthAndFireTheValue) {
  TestDisplay display;
  auto s = slider(100, 0, 100, 0);
  auto log = make<EventLog>();
  s->addListener(log);
  EXPECT_TRUE(s->acceptsKey(5));
  EXPECT_TRUE(s->acceptsKey(6));
  EXPECT_FALSE(s->acceptsKey(7));
  s->keyPressed(6);
  s->keyPressed(6);
  s->keyPressed(5);
  s->keyPressed(7);
  EXPECT_EQ(log->ids(), (std::vector<jint>{10, 20, 10}));
  // A maximum of 5: the step is 0, the keys change nothing and fire nothing.
  auto small = slider(5, 0, 100, 0);
  auto quiet = make<EventLog>();
  small->setValue(2);
  small->addListener(quiet);
  small->keyPressed(6);
  small->keyPressed(5);
  EXPECT_EQ(small->getValue(), 2);
  EXPECT_TRUE(quiet->events.empty());
  auto size = make<ovix_Rect>();
  s->getPreferredSize(size, 1, 1);
  EXPECT_EQ(size->x, 100);
  EXPECT_EQ(size->y, 16);
}

TEST(SliderTest, TheFillShowsTheValuesShare) {
  TestDisplay display;
  DrawRecorder draw;
  auto s = slider(10, 20, 104, 2);  // the track starts at (22, 3), 100 long
  struct Case {
    jint value;
    std::vector<std::string> drawn;
    jint clipWidth;  // -1: no clip
  };
  const Case cases[] = {{10, {"track", "fill"}, -1}, {3, {"track", "fill"}, 30}, {0, {"track"}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    s->setValue(c.value);
    draw.clear();
    s->paint();
    std::vector<std::string> drawn;
    for (const DrawCall& d : draw.ofKind(DrawCall::kDrawable)) {
      drawn.push_back(d.what);
      EXPECT_EQ(d.x, 22);
      EXPECT_EQ(d.y, 3);
    }
    EXPECT_EQ(drawn, c.drawn);
    auto clips = draw.ofKind(DrawCall::kClip);
    if (c.clipWidth < 0) {
      EXPECT_TRUE(clips.empty());
    } else {
      ASSERT_EQ(clips.size(), 1u);
      EXPECT_EQ(clips[0].x, 22);
      EXPECT_EQ(clips[0].w, c.clipWidth);
      EXPECT_EQ(clips[0].h, 10);
      EXPECT_EQ(draw.calls.back().kind, DrawCall::kResetClip);
    }
  }
}

ovix_NumberSpinner__ref spinner(const FakeFont__ref& font) {
  auto s = make<ovix_NumberSpinner>();
  s->setFont(font, 0x12345678);
  s->setArrowImage(make<RecordingDrawable>("arrow", 12, 24));
  s->setBounds(0, 0, 60, 40);
  return s;
}

TEST(NumberSpinnerTest, HeldInTheLowerHalfRepeatsFasterAndFaster) {
  TestDisplay display;
  auto s = spinner(make<FakeFont>());
  s->setValue(50);
  auto log = make<EventLog>();
  s->addListener(log);
  s->pointerPressed(30, 25);  // lower half
  EXPECT_EQ(s->getValue(), 49);
  EXPECT_FALSE(s->isPressed());
  std::vector<std::pair<int, jint>> seen;  // (drag event t, value) at each change
  for (int t = 0; t <= 121; ++t) {
    const jint before = s->getValue();
    s->pointerDragged(0, 0);
    if (s->getValue() != before) seen.push_back({t, s->getValue()});
  }
  const std::vector<std::pair<int, jint>> expected = {
      {9, 48}, {17, 47}, {25, 46}, {33, 45}, {41, 44}, {49, 43}, {57, 38},
      {65, 33}, {73, 28}, {81, 23}, {89, 18}, {97, 13}, {105, 8}, {113, 0}};
  // The first step of 10 hits the minimum (8 - 10 is clamped to 0); at 121 nothing moves.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(log->events.size(), 15u);  // the press and every change
}

TEST(NumberSpinnerTest, UpperHalfTapsKeysAndTheMaximum) {
  TestDisplay display;
  auto s = spinner(make<FakeFont>());
  s->setMaximum(20);
  s->setValue(20);
  auto log = make<EventLog>();
  s->addListener(log);
  s->pointerPressed(30, 5);  // upper half, at the maximum
  EXPECT_EQ(s->getValue(), 20);
  EXPECT_TRUE(log->events.empty());
  EXPECT_TRUE(s->acceptsKey(7));
  EXPECT_FALSE(s->acceptsKey(4));
  s->keyPressed(5);
  s->keyPressed(5);
  s->keyPressed(6);
  EXPECT_EQ(log->ids(), (std::vector<jint>{19, 18, 19}));
  // setMinimum above the value leaves it below until the next change.
  s->setMinimum(25);
  EXPECT_EQ(s->getValue(), 19);
}

TEST(NumberSpinnerTest, PreferredWidthFromTheMaximumsDigitsAndABlankFrameAfterSetFont) {
  TestDisplay display;
  DrawRecorder draw;
  auto font = make<FakeFont>();
  auto s = spinner(font);
  auto size = make<ovix_Rect>();
  s->getPreferredSize(size, 500, 500);
  EXPECT_EQ(size->x, 30 + 12 + 8);  // "100"
  EXPECT_EQ(size->y, 24);
  s->setMaximum(99999);
  s->getPreferredSize(size, 500, 500);
  EXPECT_EQ(size->x, 50 + 12 + 8);

  auto screen = make<WidgetScreen>();
  screen->root->add(s);
  s->setBounds(100, 100, 60, 40);
  s->setValue(7);
  display.show(screen);
  display.frame();  // dirty after the change: queued
  EXPECT_TRUE(draw.calls.empty());
  display.frame();
  ASSERT_EQ(draw.calls.size(), 2u);
  // The number's right edge 4 left of the centre, the arrow's left edge 4 right of it.
  EXPECT_EQ(draw.calls[0].what, "7");
  EXPECT_EQ(draw.calls[0].x, 130 - 4 - 10);
  EXPECT_EQ(draw.calls[0].y, 120 - 10);
  EXPECT_EQ(draw.calls[0].colour, 0x12345678);
  EXPECT_EQ(draw.calls[1].what, "arrow");
  EXPECT_EQ(draw.calls[1].x, 134);
  EXPECT_EQ(draw.calls[1].y, 120 - 12);

  s->setFont(make<FakeFont>(), -1);
  draw.clear();
  display.frame();
  EXPECT_TRUE(draw.calls.empty());
  display.frame();
  ASSERT_EQ(draw.calls.size(), 2u);
  EXPECT_EQ(draw.calls[0].what, "7");  // the new font's sprite shows the same number
}

}  // namespace
}  // namespace ovix_test
