/*
 * Tests ovix_StringUtil's helpers: blank checks and trimmed lengths, non-overlapping replacement,
 * and cutting to a number of UTF-16 units or modified UTF-8 bytes. It also covers conversion
 * between strings and modified UTF-8, and Latin-1 export. Several helpers return their argument
 * itself when nothing changes, and the tests check that object identity as well as the content. On
 * null input a helper gives 0, true, null or the text null, as each test pins down.
 */
#include "engine/core/StringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"

namespace {

using ovix_test::byteArrayOf;
using ovix_test::Bytes;
using ovix_test::bytesOf;

std::u16string text(const java_lang_String__ref& s) { return std::u16string(s->view()); }

TEST(StringUtilTest, BlanksAndTrimmedLengths) {
  // Leading and trailing whitespace goes and the inner space stays, so ab d counts 4.
  EXPECT_EQ(ovix_StringUtil::trimmedLength(jstr(u"  ab d \t")), 4);
  EXPECT_EQ(ovix_StringUtil::trimmedLength(jstr(u"   ")), 0);
  EXPECT_EQ(ovix_StringUtil::trimmedLength(jstr(u"x")), 1);
  EXPECT_EQ(ovix_StringUtil::trimmedLength(nullptr), 0);

  // U+0000 counts as blank, while the no-break space U+00A0 does not.
  const std::u16string blank[] = {u"", u"\t \n", std::u16string(u"\0 ", 2)};
  for (const auto& s : blank) {
    EXPECT_TRUE(ovix_StringUtil::isBlank(jstr(s)));
    EXPECT_TRUE(ovix_StringUtil::isTextBlank(jstr(s)));
  }
  for (const auto& s : {u" a ", u"\u00A0"}) {
    EXPECT_FALSE(ovix_StringUtil::isBlank(jstr(s)));
    EXPECT_FALSE(ovix_StringUtil::isTextBlank(jstr(s)));
  }
  EXPECT_TRUE(ovix_StringUtil::isBlank(nullptr));
  EXPECT_TRUE(ovix_StringUtil::isTextBlank(nullptr));
}

TEST(StringUtilTest, ReplaceAllLeftToRightWithoutOverlaps) {
  EXPECT_EQ(text(ovix_StringUtil::replaceAll(jstr(u"a.b.d"), jstr(u"."), jstr(u"::"))), u"a::b::d");
  // Matching resumes after each replacement, so aaa yields b followed by the left-over a.
  EXPECT_EQ(text(ovix_StringUtil::replaceAll(jstr(u"aaa"), jstr(u"aa"), jstr(u"b"))), u"ba");
  EXPECT_EQ(text(ovix_StringUtil::replaceAll(jstr(u".x."), jstr(u"."), jstr(u""))), u"x");
  // A null replacement is written as the text null.
  EXPECT_EQ(text(ovix_StringUtil::replaceAll(jstr(u"a-b"), jstr(u"-"), nullptr)), u"anullb");

  java_lang_String__ref s = jstr(u"abc");
  EXPECT_EQ(ovix_StringUtil::replaceAll(s, jstr(u"x"), jstr(u"y")), s) << "no match: the same object";
  // An empty target would never advance.
  EXPECT_EQ(ovix_StringUtil::replaceAll(s, jstr(u""), jstr(u"y")), s);
}

TEST(StringUtilTest, CuttingToUnitsKeepsSurrogatePairsWhole) {
  const struct {
    std::u16string s;
    jint most;
    std::u16string want;
  } cases[] = {
      {u"abcdef", 4, u"abcd"},
      {u"abc\U0001F600", 4, u"abc"},         // the pair would end half way
      {u"abc\U0001F600", 5, u"abc\U0001F600"},
      {u"ab\U0001F600d", 4, u"ab\U0001F600"},  // the pair ends at the cut
      {u"\U0001F600\U0001F600", 3, u"\U0001F600"},
      {u"\U0001F600", 1, u""},
      {u"ab\xD83D" u"cd", 3, u"ab\xD83D"},  // a lone surrogate is one unit like any
      {u"abc", 0, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(ovix_StringUtil::cutToUnits(jstr(c.s), c.most)), c.want) << c.most;
  }
  java_lang_String__ref fits = jstr(u"abc");
  EXPECT_EQ(ovix_StringUtil::cutToUnits(fits, 3), fits) << "the same object";
  // Null input gives null rather than an empty string.
  EXPECT_TRUE(ovix_StringUtil::cutToUnits(nullptr, 3).isNull());
}

// Cut by the bytes a record gives the text: a character whose bytes do not all fit goes
// whole, and so does a surrogate pair, so the cut text is always well formed.
TEST(StringUtilTest, CuttingToUtfBytesEndsAtACharacterBoundary) {
  const struct {
    std::u16string s;
    jint most;
    std::u16string want;
  } cases[] = {
      {u"abcdef", 4, u"abcd"},
      {u"abc\u00E9", 4, u"abc"},          // é takes two bytes
      {u"abc\u00E9", 5, u"abc\u00E9"},
      {u"a\u20AC\u20AC", 6, u"a\u20AC"},  // € takes three
      {u"a\u20AC\u20AC", 7, u"a\u20AC\u20AC"},
      {u"ab\U0001F600", 7, u"ab"},        // three bytes per unit: the pair goes whole
      {u"ab\U0001F600", 8, u"ab\U0001F600"},
      {std::u16string(u"a\0b", 3), 2, u"a"},  // U+0000 takes two
      {std::u16string(u"a\0b", 3), 3, std::u16string(u"a\0", 2)},
      {u"abc", 0, u""},
      {u"abc", -1, u""},
  };
  // Each unit costs 1 to 3 bytes. U+0000 takes 2 and each surrogate 3, so a pair needs 6: ab plus
  // a pair needs 8, and a limit of 7 leaves only ab.
  for (const auto& c : cases) {
    java_lang_String__ref cut = ovix_StringUtil::cutToUtfBytes(jstr(c.s), c.most);
    EXPECT_EQ(text(cut), c.want) << c.most;
    // A negative limit is bounded as 0.
    EXPECT_LE(ovix_StringUtil::utfLength(cut), std::max(c.most, 0)) << c.most;
  }
  java_lang_String__ref fits = jstr(u"ab\u00E9");
  EXPECT_EQ(ovix_StringUtil::utfLength(fits), 4);
  EXPECT_EQ(ovix_StringUtil::cutToUtfBytes(fits, 4), fits) << "the same object";
  EXPECT_TRUE(ovix_StringUtil::cutToUtfBytes(nullptr, 3).isNull());
  EXPECT_EQ(ovix_StringUtil::utfLength(nullptr), 0);
}

TEST(StringUtilTest, ModifiedUtf8BothWays) {
  // fromUTF8 takes an array, an offset and a length. (1, 2) picks C0 80 out of 41 C0 80 42, the
  // two-byte U+0000.
  EXPECT_EQ(text(ovix_StringUtil::fromUTF8(byteArrayOf({0xC3, 0xA9}), 0, 2)), u"\u00E9");
  EXPECT_EQ(text(ovix_StringUtil::fromUTF8(byteArrayOf({0x41, 0xC0, 0x80, 0x42}), 1, 2)),
            std::u16string(1, u'\0'));
  byte__array__ref pair = byteArrayOf({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80});
  EXPECT_EQ(text(ovix_StringUtil::fromUTF8(pair, 0, 6)), u"\U0001F600");

  EXPECT_EQ(bytesOf(ovix_StringUtil::toUTF8(jstr(std::u16string(1, u'\0')))), (Bytes{0xC0, 0x80}));
  // Encoding the pair gives the same six bytes decoded above, so both directions agree on
  // surrogates.
  EXPECT_EQ(bytesOf(ovix_StringUtil::toUTF8(jstr(u"\U0001F600"))), bytesOf(pair));
  EXPECT_EQ(ovix_StringUtil::toUTF8(jstr(u""))->length, 0);

  // An empty range returns the shared empty string, even when its offset lies past the array.
  EXPECT_EQ(ovix_StringUtil::fromUTF8(byteArrayOf({1, 2}), 5, 0), strings::emptyString.ref());
  EXPECT_EQ(ovix_StringUtil::fromUTF8(byteArrayOf({1, 2}), 0, -3), strings::emptyString.ref());
}

TEST(StringUtilTest, MalformedBytesAndBadRangesGiveNull) {
  // standard_utf8::decode replaces bad parts, but fromUTF8 returns null instead. These cases cover
  // a lead without its continuation, a truncated sequence, a continuation without a lead and a
  // non-continuation byte.
  const Bytes malformed[] = {{0xC3}, {0xF0, 0x80, 0x80}, {0x80}, {0xE2, 0x82}, {0xC3, 0x41}};
  for (const Bytes& b : malformed) {
    EXPECT_TRUE(ovix_StringUtil::fromUTF8(byteArrayOf(b), 0, static_cast<jint>(b.size())).isNull());
  }
  byte__array__ref abc = byteArrayOf({0x61, 0x62, 0x63});
  // Offset 1 plus length 3 ends at 4, past the 3 bytes. Offset 0x7FFFFFFF plus 2 exceeds the jint
  // range.
  EXPECT_TRUE(ovix_StringUtil::fromUTF8(abc, 1, 3).isNull());
  EXPECT_TRUE(ovix_StringUtil::fromUTF8(abc, -1, 2).isNull());
  EXPECT_TRUE(ovix_StringUtil::fromUTF8(abc, 0x7FFFFFFF, 2).isNull());
  EXPECT_TRUE(ovix_StringUtil::fromUTF8(nullptr, 0, 1).isNull());
  // A sequence may not borrow bytes from past the range.
  EXPECT_TRUE(ovix_StringUtil::fromUTF8(byteArrayOf({0xC3, 0xA9}), 0, 1).isNull());
}

TEST(StringUtilTest, Latin1TakesTheLowByte) {
  // Each unit keeps only its low byte, so U+20AC becomes AC.
  EXPECT_EQ(bytesOf(ovix_StringUtil::toLatin1(jstr(u"A\u20AC\u00FF"))), (Bytes{0x41, 0xAC, 0xFF}));
  EXPECT_TRUE(ovix_StringUtil::toLatin1(nullptr).isNull());
}

}  // namespace
