// The text field: its keys, typed characters, the cursor's position and the blinking bar.
#include <gtest/gtest.h>

#include "engine/graphics/Rect.h"
#include "engine/ui/TextField.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// Checks the text field's editing and painting. field() builds a field with FakeFont (10 pixels
// per character, as the cursorX checks show), a text and a cursor, placed at (10, 20) with a size
// of 300 x 20. KeyTable sends one press or one typed character per case and checks the text, the
// cursor, the fired events and the cursor's x. The paint test checks the text draw, the blink
// cycle of the cursor bar, and a field without a font.
ovix_TextField__ref field(std::u16string_view text, jint cursor) {
  auto f = make<ovix_TextField>();
  f->setFont(make<FakeFont>());
  f->setText(jstr(text));
  // setText leaves the cursor at the end of the text (the bare field below types 'y' after 'x'),
  // so the case's cursor is assigned after it.
  f->cursor = cursor;
  // x 10, y 20 and height 20 are the text origin and bar height that the paint test expects.
  f->setBounds(10, 20, 300, 20);
  return f;
}

TEST(TextFieldTest, KeyTable) {
  TestDisplay display;
  struct Case {
    const char* what;
    std::u16string_view text;
    jint cursor;
    jint key;        // -1: none; else pressed
    jint typed;      // -1: none; else typed
    jint maxLength;  // -1: unlimited
    std::u16string_view after;
    jint cursorAfter;
    bool fires;
  };
  // Up and down jump to the line feed when there is one; on a single line they go to 0 or to the
  // end. Tab, 0xE9 and codes above 16 bits are dropped. A limit of 3 blocks a fourth character but
  // not a backspace.
  const Case cases[] = {
      {"up to the line feed", u"ab\ncd", 4, 3, -1, -1, u"ab\ncd", 2, false},
      {"up on one line", u"abcd", 3, 3, -1, -1, u"abcd", 0, false},
      {"down to the line feed", u"ab\ncd", 0, 4, -1, -1, u"ab\ncd", 2, false},
      {"down on one line", u"abcd", 1, 4, -1, -1, u"abcd", 4, false},
      {"left at 0", u"ab", 0, 5, -1, -1, u"ab", 0, false},
      {"left", u"ab", 2, 5, -1, -1, u"ab", 1, false},
      {"right at the end", u"ab", 2, 6, -1, -1, u"ab", 2, false},
      {"right", u"ab", 0, 6, -1, -1, u"ab", 1, false},
      {"backspace at 0", u"ab", 0, 0x10008, -1, -1, u"ab", 0, false},
      {"backspace", u"abc", 2, 0x10008, -1, -1, u"ac", 1, false},
      {"delete at the end", u"ab", 2, 0x1007F, -1, -1, u"ab", 2, false},
      {"delete", u"abc", 1, 0x1007F, -1, -1, u"ac", 1, false},
      {"fire", u"ab", 1, 7, -1, -1, u"ab", 1, true},
      {"return", u"ab", 1, -1, 13, -1, u"ab", 1, true},
      {"a letter", u"ab", 1, -1, 'Z', -1, u"aZb", 2, false},
      {"a further allowed character", u"ab", 2, -1, '*', -1, u"ab*", 3, false},
      {"a space", u"ab", 0, -1, ' ', -1, u" ab", 1, false},
      {"a control character", u"ab", 1, -1, 9, -1, u"ab", 1, false},
      {"an accented letter", u"ab", 1, -1, 0xE9, -1, u"ab", 1, false},
      {"a code beyond 16 bits", u"ab", 1, -1, 0x10041, -1, u"ab", 1, false},
      {"a fourth letter over a limit of 3", u"abc", 3, -1, 'd', 3, u"abc", 3, false},
      {"backspace at the limit", u"abc", 3, 0x10008, -1, 3, u"ab", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = field(c.text, c.cursor);
    if (c.maxLength >= 0) f->setMaxLength(c.maxLength);
    auto log = make<EventLog>();
    f->addListener(log);
    // Each case sets either key or typed. If both were set, the press would run first.
    if (c.key >= 0) f->keyPressed(c.key);
    if (c.typed >= 0) f->keyTyped(c.typed);
    EXPECT_EQ(f->getText()->view(), c.after);
    EXPECT_EQ(f->cursor, c.cursorAfter);
    // The fire key and a typed 13 each fire one event, with id 0.
    EXPECT_EQ(log->ids(), c.fires ? std::vector<jint>{0} : std::vector<jint>{});
    // The cursor's x: the font's width of the text before it.
    EXPECT_EQ(f->cursorX, 10 * c.cursorAfter);
  }
  // A field accepts any key code, even one outside the table.
  EXPECT_TRUE(make<ovix_TextField>()->acceptsKey(12345));
}

TEST(TextFieldTest, TheTextThenTheBarIn16Of32Paints) {
  TestDisplay display;
  DrawRecorder draw;
  auto f = field(u"hello", 2);
  f->setColor(0x33445566);
  // Key 6 moves the cursor right, from 2 to 3.
  f->keyPressed(6);  // the cursor after "hel": 30 pixels in
  std::vector<int> barAt;
  // 64 paints are two blink cycles of 32. The bar shows on paints 16–31 and 48–63, half of each
  // cycle.
  for (int paint = 1; paint <= 64; ++paint) {
    draw.clear();
    f->paint();
    ASSERT_FALSE(draw.calls.empty());
    EXPECT_EQ(draw.calls[0].what, "hello");
    EXPECT_EQ(draw.calls[0].x, 10);
    EXPECT_EQ(draw.calls[0].y, 20);
    EXPECT_EQ(draw.calls[0].colour, 0x33445566);
    auto fills = draw.ofKind(DrawCall::kFill);
    if (fills.empty()) continue;
    barAt.push_back(paint);
    // The bar is 2 pixels wide at the cursor's x and as tall as the field.
    EXPECT_EQ(fills[0].x, 10 + 30);
    EXPECT_EQ(fills[0].w, 2);
    EXPECT_EQ(fills[0].h, 20);
  }
  ASSERT_EQ(barAt.size(), 32u);
  EXPECT_EQ(barAt.front(), 16);
  EXPECT_EQ(barAt[15], 31);
  EXPECT_EQ(barAt[16], 48);
  // Without a font: nothing measured, nothing drawn.
  auto bare = make<ovix_TextField>();
  bare->setText(jstr(u"x"));
  auto size = make<ovix_Rect>();
  // Without a font nothing is measured, so the preferred size stays 0 x 0.
  bare->getPreferredSize(size, 100, 100);
  EXPECT_EQ(size->x, 0);
  EXPECT_EQ(size->y, 0);
  draw.clear();
  bare->paint();
  bare->keyTyped('y');
  EXPECT_TRUE(draw.calls.empty());
  EXPECT_EQ(bare->getText()->view(), u"xy");
}

}  // namespace
}  // namespace ovix_test
