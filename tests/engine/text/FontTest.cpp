// Measuring and word wrapping through the font base, with the standard test font (every
// glyph 10 wide, space 10, line height 24, gap 4, empty line 12).
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/StringBuilder.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/BitmapFont.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"

namespace ovix_test {
namespace {

// Fixture that loads the standard test font before each test and clears the font statics
// afterwards. Each test therefore starts with a table holding just that font at index 0.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { font = loadTestFont(standardFontRecord()); }
  void TearDown() override { resetFonts(); }

  // Runs the static wrapText on the fixture font and copies the result into a UTF-16 string, so
  // each case can be compared with a literal.
  std::u16string wrap(std::u16string_view text, jint width) {
    return std::u16string(ovix_Font::wrapText(font, width, jstr(text))->view());
  }

  ovix_BitmapFont__ref font;
};

// Loading a single entry fills only index 0; get answers with no font for 1 and for -1 instead of
// throwing.
TEST_F(FontTest, LoadsTheTableInOrder) {
  ASSERT_TRUE(font);
  EXPECT_EQ(font->index, 0);
  EXPECT_EQ(font->breakThreshold, 512);
  EXPECT_FALSE(ovix_Font::get(1));
  EXPECT_FALSE(ovix_Font::get(-1));
  EXPECT_EQ(ovix_Font::getSheet()->name->view(), u"font");
}

// A table that cannot be read leaves the loaded one in place.
TEST_F(FontTest, FailedLoadKeepsThePreviousTable) {
  // Builds an entry that holds only a type id, with a writer that adds no bytes, so whatever reads
  // the record finds nothing after the id.
  auto typeOnly = [](int16_t typeId) {
    return ovix_bundle::FontTableEntry{typeId, [](ovix_bundle::DataWriter&,
                                                  ovix_bundle::BitWriter&) {}};
  };
  struct Case {
    const char* what;
    ovix_bundle::FontTableEntry entry;
  };
  const Case cases[] = {
      {"unknown type id", typeOnly(3)},
      {"a font-set table is no font", typeOnly(ovix_bundle::kFontSetTableTypeId)},
      {"record cut short", typeOnly(ovix_bundle::kBitmapFontTypeId)},
  };
  // Each bad table must make loadFontTable throw a RuntimeException and leave get(0) on the
  // fixture font. loadFontTable also replaces the resource opener and the object creator.
  for (const Case& c : cases) {
    EXPECT_THROW(loadFontTable({c.entry}), java_lang_RuntimeException__ref) << c.what;
    EXPECT_EQ(ovix_Font::get(0).get(), font.get()) << c.what;
  }
  // An opener that returns null gives loadFonts nothing to read. The test expects an
  // IllegalStateException, with the previous table kept as well.
  ovix_Font::resourceOpener = [](const java_lang_String__ref&) -> ovix_DataReader__ref {
    return nullptr;
  };
  EXPECT_THROW(ovix_Font::loadFonts(false), java_lang_IllegalStateException__ref);
  EXPECT_EQ(ovix_Font::get(0).get(), font.get());
}

TEST_F(FontTest, MeasuresLinesEmptyLinesAndTheLastGap) {
  struct Case {
    std::u16string_view text;
    jint width;
    jint height;
  };
  // Heights come from h = 24, g = 4 and e = 12. A last line without a line feed loses its gap, so
  // "ab" is 24 - 4 = 20, "ab\n" is 24 and "ab\n\nab" is 24 + 12 + 20 = 56. The width is the widest
  // line: "a\nabc" is 30 wide and 24 + 20 = 44 high.
  const Case cases[] = {
      {u"", 0, 0},
      {u"\n", 0, 12},
      {u"ab", 20, 20},          // h - g
      {u"ab\n", 20, 24},        // h
      {u"ab\n\nab", 20, 56},    // h + e + (h - g)
      {u"a\nabc", 30, 44},
      {u"\f1ab\f2c", 30, 20},   // colour codes take no room
      {u"ab\f", 20, 20},        // a code cut off at the end neither
  };
  for (const Case& c : cases) {
    ovix_Rect__ref r = font->measure(jstr(c.text));
    EXPECT_EQ(r->width, c.width) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(r->height, c.height) << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(FontTest, MeasureLeavesTheRectanglePositionAlone) {
  // measure writes into the shared static measureRect. Setting its x and y to 5 and 7 first checks
  // that only the width and height change.
  ovix_Rect__ref r = ovix_Font::measureRect.ref();
  r->set(5, 7, 0, 0);
  font->measure(jstr(u"abc"));
  EXPECT_TRUE(r->equalsValues(5, 7, 30, 20));
}

TEST_F(FontTest, WrapsAtSeparatorsAndKeepsWhatFits) {
  struct Case {
    std::u16string_view text;
    jint width;
    std::u16string_view wrapped;
  };
  // Glyphs and spaces are all 10 wide, so "ab cd" is 50. It fits at width 50 and breaks at the
  // space at 49. A word longer than the width, such as "abcdef" at 30, stays whole on a line of
  // its own.
  const Case cases[] = {
      {u"ab cd", 60, u"ab cd"},
      {u"ab cd", 50, u"ab cd"},  // exactly as wide does not break
      {u"ab cd", 49, u"ab\ncd"},
      {u"ab cd ef", 50, u"ab cd\nef"},
      {u"ab    cd", 60, u"ab cd"},  // runs of spaces become one
      {u"ab\tcd", 60, u"abcd"},     // a tab is dropped, joining the words
      {u" ab", 40, u" ab"},         // a leading space stays when it fits
      {u" ab", 20, u"ab"},          // and goes when it does not
      {u"abcdef gh", 30, u"abcdef\ngh"},
      {u"abcdef", 30, u"abcdef"},
      {u"abcdef\ngh", 30, u"abcdef\ngh"},
      {u"ab\n cd", 60, u"ab\n cd"},  // a space next to a line feed moves after it
      {u"ab\r\ncd", 60, u"ab\ncd"},
      {u"", 60, u""},
      {u"   ", 60, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap(c.text, c.width), c.wrapped)
        << std::string(c.text.begin(), c.text.end()) << " at " << c.width;
  }
}

// A form feed followed by a digit is kept in the output but adds no width, so "ab cd" still fits
// in 50 and the second code moves before the space. "a\f1b cd" measures 50 without codes, which is
// more than 40, so it breaks. A trailing lone form feed is kept.
TEST_F(FontTest, WrapKeepsColourCodesAndDoesNotCountThem) {
  EXPECT_EQ(wrap(u"\f1ab \f2cd", 50), u"\f1ab\f2 cd");
  EXPECT_EQ(wrap(u"a\f1b cd", 40), u"a\f1b\ncd");
  EXPECT_EQ(wrap(u"ab cd\f", 60), u"ab cd\f");
  EXPECT_EQ(wrap(u"ab\f", 60), u"ab\f");
}

// With the loaded breakThreshold of 512, the wide characters break between one another, even after
// Latin letters, as in "一ab二" at 30.
TEST_F(FontTest, BreaksBetweenWideCharactersExceptBeforeNoBreakOnes) {
  // 一二三 may break before each character; 、 never starts a line.
  EXPECT_EQ(wrap(u"\u4E00\u4E8C\u4E09", 20), u"\u4E00\u4E8C\n\u4E09");
  EXPECT_EQ(wrap(u"\u4E00\u3001\u4E8C", 20), u"\u4E00\u3001\n\u4E8C");
  EXPECT_EQ(wrap(u"\u4E00ab\u4E8C", 30), u"\u4E00ab\n\u4E8C");
  // At INT_MAX no break falls between wide characters, so only the space in the last case breaks
  // the line.
  font->breakThreshold = INT_MAX;
  EXPECT_EQ(wrap(u"\u4E00\u4E8C\u4E09", 20), u"\u4E00\u4E8C\u4E09");
  EXPECT_EQ(wrap(u"\u4E00\u4E8C \u4E09", 20), u"\u4E00\u4E8C\n\u4E09");
}

// The last two arguments are a start and a length. 2 and 5 select "ab cd"; 5 and 5 would run to
// index 10 in a 9-character string, so the call throws.
TEST_F(FontTest, WrapsARangeOfTheString) {
  java_lang_String__ref s = jstr(u"xxab cdyy");
  EXPECT_EQ(font->wrapTextRange(30, s, 2, 5)->view(), u"ab\ncd");
  EXPECT_THROW(font->wrapTextRange(30, s, 5, 5), java_lang_IndexOutOfBoundsException__ref);
}

// substringToCharBuffer(1, 3) gives "ell", so it takes a start and a length. stripColorCodes drops
// every code and the lone form feed at the end. The findLineEnd cases return the index of the line
// feed or the third argument: 5 when no feed follows, and 2 when the start 4 is already past it.
TEST_F(FontTest, CharBufferHelpers) {
  ovix_StringBuilder__ref b = ovix_Font::substringToCharBuffer(jstr(u"hello"), 1, 3);
  EXPECT_EQ(b->toString()->view(), u"ell");
  b = ovix_Font::stripColorCodes(chars(u"\f1a\f2bc\f"), 0, 8);
  EXPECT_EQ(b->toString()->view(), u"abc");
  EXPECT_EQ(font->charsWidthWithoutCodes(chars(u"\f1a\f2bc"), 0, 7), 30);
  EXPECT_EQ(font->substringWidth(jstr(u"a bc"), 1, 3), 30);
  EXPECT_EQ(ovix_Font::findLineEnd(chars(u"ab\ncd"), 0, 5), 2);
  EXPECT_EQ(ovix_Font::findLineEnd(chars(u"ab\ncd"), 3, 5), 5);
  EXPECT_EQ(ovix_Font::findLineEnd(chars(u"ab\ncd"), 4, 2), 2);
  EXPECT_TRUE(font->canDisplayString(jstr(u"Ab 1\f2\u00E9")));
  EXPECT_FALSE(font->canDisplayString(jstr(u"a#")));
}

// measureChars(2, 2) on three characters reaches 4 and throws; a negative start throws as well. A
// null array with an empty range measures 0 and does not throw.
TEST_F(FontTest, RejectsRangesOutsideTheText) {
  char__array__ref a = chars(u"abc");
  EXPECT_THROW(font->measureChars(a, 2, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(font->charsWidth(a, -1, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Font::stripColorCodes(a, 0, 4), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(font->charsWidth(nullptr, 0, 0), 0);
}

}  // namespace
}  // namespace ovix_test
