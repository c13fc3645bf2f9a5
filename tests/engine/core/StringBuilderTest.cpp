/*
 * Tests ovix_StringBuilder's template expansion, number formatting, capacity growth, appends and
 * modified UTF-8 export, plus ovix_NumberText's long and power-of-two radix output. Helpers build
 * a builder from text, read its content back through toString, and pack argument objects into an
 * Object array for appendTemplate. Most cases start from a marker or empty content, so each append
 * is checked against a known prefix.
 */
#include "engine/core/StringBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"

namespace {

std::u16string text(const ovix_StringBuilder__ref& sb) {
  return std::u16string(sb->toString()->view());
}

ovix_StringBuilder__ref builder(std::u16string_view s) { return make<ovix_StringBuilder>(jstr(s)); }

java_lang_Object__array__ref argsOf(std::initializer_list<java_lang_Object__ref> items) {
  java_lang_Object__array__ref a = newObjectArray(static_cast<jint>(items.size()));
  jint i = 0;
  for (const auto& item : items) a->data[i++] = item;
  return a;
}

TEST(StringBuilderTest, TemplatesExpandOneDigitPlaceholders) {
  java_lang_Object__ref ann = jstr(u"Ann");
  java_lang_Object__ref three = make<java_lang_Integer>(3);
  java_lang_Object__ref x = jstr(u"x");
  struct Case {
    std::u16string tmpl;
    java_lang_Object__array__ref args;
    std::u16string expected;
  };
  // In $$1 the first $ stays literal because another $ follows it, and $1 then gives x. $10 takes
  // the single digit 1 and keeps the 0. $0, a trailing $ and $x stay literal. A missing argument,
  // a null argument array or a null element all expand to nothing.
  const Case cases[] = {
      {u"Hello $1, you have $2 $3", argsOf({ann, three}), u"Hello Ann, you have 3 "},
      {u"$$1", argsOf({x}), u"$x"},
      {u"cost $", argsOf({x}), u"cost $"},
      {u"$0", argsOf({x}), u"$0"},
      {u"$10", argsOf({jstr(u"a")}), u"a0"},
      {u"$x$1$", argsOf({x}), u"$xx$"},
      {u"no placeholders", nullptr, u"no placeholders"},
      {u"[$2|$1]", argsOf({nullptr, x}), u"[x|]"},
      {u"$9", nullptr, u""},
      {u"$1$1", argsOf({ann}), u"AnnAnn"},
  };
  for (const Case& c : cases) {
    ovix_StringBuilder__ref sb = builder(u">");
    sb->appendTemplate(jstr(c.tmpl), c.args);
    EXPECT_EQ(text(sb), u">" + c.expected) << std::string(c.tmpl.begin(), c.tmpl.end());
  }
}

TEST(StringBuilderTest, DecimalAndHexadecimal) {
  struct Case {
    jint v;
    std::u16string decimal, hex;
  };
  const Case cases[] = {
      {0, u"0", u"0"},
      {-7, u"-7", u"fffffff9"},
      {255, u"255", u"ff"},
      {1000000000, u"1000000000", u"3b9aca00"},
      {999999999, u"999999999", u"3b9ac9ff"},
      {INT32_MIN, u"-2147483648", u"80000000"},
      {INT32_MAX, u"2147483647", u"7fffffff"},
      {-1, u"-1", u"ffffffff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(make<ovix_StringBuilder>()->appendInt(c.v)), c.decimal);
    EXPECT_EQ(text(make<ovix_StringBuilder>()->appendHex(c.v)), c.hex);
  }
  EXPECT_EQ(text(builder(u"#")->appendHexPadded(10, u'0', 4)), u"#000a");
  // 65536 needs five hex digits, more than the width of 4, so no padding is added and nothing is
  // cut.
  EXPECT_EQ(text(builder(u"#")->appendHexPadded(65536, u'0', 4)), u"#10000");
  // padLeft pads the text from index 1 out to width 3, so b becomes ..b. An index past the length
  // of 2 throws.
  EXPECT_EQ(text(builder(u"ab")->padLeft(1, u'.', 3)), u"a..b");
  EXPECT_THROW(builder(u"ab")->padLeft(3, u'.', 5), java_lang_IndexOutOfBoundsException__ref);
}

TEST(StringBuilderTest, LongDecimalAndPowerOfTwoRadixes) {
  struct Case {
    jlong v;
    std::u16string expected;
  };
  const Case cases[] = {{0, u"0"},
                        {-7, u"-7"},
                        {1000000000000000000, u"1000000000000000000"},
                        {INT64_MAX, u"9223372036854775807"},
                        {INT64_MIN, u"-9223372036854775808"}};
  for (const Case& c : cases) {
    ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
    ovix_NumberText::appendLongDecimal(sb, c.v);
    EXPECT_EQ(text(sb), c.expected);
  }
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
  ovix_NumberText::appendUnsignedShift(sb, 5, 1);
  sb->appendChar(u' ');
  // A shift of 5 means radix 32. The 32 bits of -1 give a top digit of 3 from the remaining two
  // bits, then six digits of 31, written v.
  ovix_NumberText::appendUnsignedShift(sb, -1, 5);
  sb->appendChar(u' ');
  ovix_NumberText::appendUnsignedShift(sb, 0, 3);
  EXPECT_EQ(text(sb), u"101 3vvvvvv 0");
  EXPECT_THROW(ovix_NumberText::appendUnsignedShift(sb, 5, 0), java_lang_IllegalArgumentException__ref);
}

TEST(StringBuilderTest, LengthCapacityAndEquality) {
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
  EXPECT_EQ(sb->value->length, 16);
  sb->appendString(jstr(std::u16string(17, u'a')));
  // The asserted capacities fit (old + 1) * 2: 16 grows to 34 for 17 units, and 34 grows to 70 for
  // 35.
  EXPECT_EQ(sb->value->length, 34);
  sb->appendString(jstr(std::u16string(18, u'b')));
  EXPECT_EQ(sb->value->length, 70);

  ovix_StringBuilder__ref abcd = builder(u"abcd");
  // 20 here is the 4 units of text plus 16.
  EXPECT_EQ(abcd->value->length, 20);
  abcd->setLength(2);
  EXPECT_EQ(text(abcd), u"ab");
  abcd->setLength(4);
  EXPECT_EQ(text(abcd), u"abcd") << "lengthening exposes what the array held";
  abcd->setLength(6);
  // The two units past abcd were never written, so they read as zero.
  EXPECT_EQ(text(abcd), std::u16string(u"abcd\0\0", 6));
  EXPECT_THROW(abcd->setLength(-1), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(abcd->length(), 6);
  abcd->clear();
  EXPECT_EQ(abcd->length(), 0);
  EXPECT_EQ(abcd->value->length, 20) << "clear keeps the array";

  // two starts with capacity 1 and has to grow. equals still matches it with one, since only their
  // units are compared.
  ovix_StringBuilder__ref one = builder(u"ab"), two = make<ovix_StringBuilder>(1);
  two->appendChar(u'a')->appendChar(u'b');
  EXPECT_TRUE(one->equals(two));
  EXPECT_TRUE(one->equals(one));
  EXPECT_FALSE(one->equals(builder(u"ac")));
  EXPECT_FALSE(one->equals(builder(u"abc")));
  // A String with the same units is not equal, because it is not a builder.
  EXPECT_FALSE(one->equals(jstr(u"ab")));
  EXPECT_FALSE(one->equals(nullptr));
}

TEST(StringBuilderTest, AppendsOfEveryKind) {
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>(0);
  // A null string and a null object each append null. appendRange takes a start and an end, so 2
  // to 5 gives 234; appendChars takes an offset and a count, so 1, 2 gives yz.
  sb->appendString(nullptr)
      ->appendObject(nullptr)
      ->appendObject(make<java_lang_Integer>(12))
      ->appendBoolean(true)
      ->appendBoolean(false)
      ->appendRange(jstr(u"0123456"), 2, 5);
  char__array__ref chars = newCharArray(3);
  chars->data[0] = u'x';
  chars->data[1] = u'y';
  chars->data[2] = u'z';
  sb->appendChars(chars, 1, 2);
  EXPECT_EQ(text(sb), u"nullnull12truefalse234yz");

  // The builder's own array as the source, while growth replaces it.
  ovix_StringBuilder__ref self = make<ovix_StringBuilder>(2);
  self->appendChar(u'a')->appendChar(u'b');
  // Capacity 2 is already full, so growth replaces value while the old array is still the source.
  // The result shows the source units were read correctly.
  self->appendChars(self->value, 0, 2);
  EXPECT_EQ(text(self), u"abab");

  jint before = sb->length();
  EXPECT_THROW(sb->appendRange(jstr(u"abc"), 2, 1), java_lang_RuntimeException__ref);
  EXPECT_THROW(sb->appendRange(jstr(u"abc"), 0, 0x7FFFFFFF), java_lang_RuntimeException__ref);
  EXPECT_THROW(sb->appendChars(chars, 2, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(sb->appendChars(chars, -1, 1), java_lang_IndexOutOfBoundsException__ref);
  // Each failed range check leaves the length unchanged.
  EXPECT_EQ(sb->length(), before);
}

TEST(StringBuilderTest, ExportsModifiedUtf8) {
  ovix_StringBuilder__ref sb = builder(std::u16string(u"a\0\u00E9\U0001F600", 5));
  byte__array__ref bytes = sb->toUTF8();
  std::vector<uint8_t> got(bytes->data, bytes->data + bytes->length);
  // U+0000 becomes C0 80. The emoji's surrogates D83D and DE00 are each encoded on their own, as
  // ED A0 BD and ED B8 80.
  EXPECT_EQ(got, (std::vector<uint8_t>{0x61, 0xC0, 0x80, 0xC3, 0xA9, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));

  // Offset 2 with count 1 selects the é alone, which takes two bytes.
  byte__array__ref part = ovix_StringBuilder::encodeUTF8(sb->value, 2, 1);
  EXPECT_EQ(part->length, 2);
  // Offset 18 plus count 5 runs past the end of the builder's array.
  EXPECT_THROW(ovix_StringBuilder::encodeUTF8(sb->value, 18, 5), java_lang_IndexOutOfBoundsException__ref);
}

}  // namespace
