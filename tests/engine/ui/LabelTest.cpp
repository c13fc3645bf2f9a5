// The label: its measuring cache, the lazy text layout, anchors with padding, dispose.
#include <gtest/gtest.h>

#include "engine/graphics/Rect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"

namespace ovix_test {
namespace {

TEST(LabelTest, TheMeasuringCache) {
  TestDisplay display;
  auto font = make<FakeFont>();
  auto label = make<ovix_Label>();
  auto size = make<ovix_Rect>();
  label->getPreferredSize(size, 500, 500);  // never set: (0, 0)
  EXPECT_EQ(size->x, 0);
  EXPECT_EQ(size->y, 0);
  label->setTextAndFont(jstr(u"fifteen letters"), font);  // 150 wide
  label->getPreferredSize(size, 200, 500);
  EXPECT_EQ(size->x, 150);
  EXPECT_EQ(size->y, 20);
  const int measured = font->widthCalls;
  label->getPreferredSize(size, 180, 500);
  EXPECT_EQ(font->widthCalls, measured);  // reused
  EXPECT_EQ(size->x, 150);
  label->getPreferredSize(size, 120, 500);
  EXPECT_GT(font->widthCalls, measured);  // measured again
  // Wrapped to the offer when wrapping.
  label->setWrap(true);
  label->getPreferredSize(size, 120, 500);
  EXPECT_EQ(size->x, 70);  // "letters"
  EXPECT_EQ(size->y, 40);
  // An equal text changes nothing, not even the cache.
  const jint cached = label->cachedWidth;
  label->dirty = false;
  label->setText(jstr(u"fifteen letters"));
  EXPECT_EQ(label->cachedWidth, cached);
  EXPECT_FALSE(label->dirty);
}

TEST(LabelTest, NothingInTheFrameAfterAChangeTheTextFromTheNext) {
  TestDisplay display;
  DrawRecorder draw;
  auto font = make<FakeFont>();
  auto screen = make<WidgetScreen>();
  auto label = make<ovix_Label>();
  label->setTextAndFont(jstr(u"one"), font);
  screen->root->add(label);
  label->setBounds(10, 10, 100, 20);  // laid out: drawn at once
  display.show(screen);
  display.frame();
  ASSERT_EQ(draw.ofKind(DrawCall::kDrawable).size(), 1u);
  EXPECT_EQ(draw.calls.back().what, "one");

  label->setText(jstr(u"two"));
  draw.clear();
  display.frame();
  EXPECT_TRUE(draw.calls.empty());
  display.frame();
  ASSERT_EQ(draw.calls.size(), 1u);
  EXPECT_EQ(draw.calls[0].what, "two");

  // Dispose releases the sprite's resources; the next paint lays it out again first.
  auto sprite = ref_cast<FakeTextSprite__ref>(label->textSprite);
  const int layouts = sprite->layouts;
  label->dispose();
  EXPECT_EQ(sprite->disposals, 1);
  draw.clear();
  display.frame();
  EXPECT_TRUE(draw.calls.empty());
  display.frame();
  EXPECT_EQ(sprite->layouts, layouts + 1);
  EXPECT_EQ(draw.calls.size(), 1u);
}

TEST(LabelTest, AnchorsAndPadding) {
  TestDisplay display;
  DrawRecorder draw;
  struct Case {
    jint anchor;
    jint padding[4];  // top, right, bottom, left
    float left, top;  // where the 30 x 20 text's corner lands in a label at (0, 0, 100, 40)
  };
  const Case cases[] = {
      {0x12, {4, 5, 3, 7}, 35, 4},  // 0x10 wins over 2; centred ignores the padding
      {0x02, {0, 5, 0, 0}, 65, 0},  // right edge at 95
      {0x00, {4, 0, 0, 7}, 7, 4},
      {0x20, {4, 5, 3, 7}, 7, 10},
      {0x08, {4, 5, 3, 7}, 7, 17},  // bottom edge at 37
      {0x28, {4, 5, 3, 7}, 7, 10},  // 0x20 wins over 8
      {0x30, {4, 5, 3, 7}, 35, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor);
    auto label = make<ovix_Label>();
    auto style = make<ovix_Style>();
    style->paddingTop = c.padding[0];
    style->paddingRight = c.padding[1];
    style->paddingBottom = c.padding[2];
    style->paddingLeft = c.padding[3];
    label->setStyle(style);
    label->setTextAndFont(jstr(u"abc"), make<FakeFont>());
    label->setAnchor(c.anchor);
    label->setColor(0x7F00FF00);
    label->setBounds(0, 0, 100, 40);
    draw.clear();
    label->paint();
    ASSERT_EQ(draw.calls.size(), 1u);
    EXPECT_EQ(draw.calls[0].x, c.left);
    EXPECT_EQ(draw.calls[0].y, c.top);
    EXPECT_EQ(draw.calls[0].colour, 0x7F00FF00);
  }
}

}  // namespace
}  // namespace ovix_test
