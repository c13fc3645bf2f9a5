// The long parser of number text; its digit writers are tested with the builder.
#include "runtime/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

// Cuts each UTF-16 unit to a char for failure messages, which is enough for the ASCII cases here.
std::string narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(NumberTextTest, ParsesWithRadixDetection) {
  struct Case {
    std::u16string text;
    jint radix;
    jlong expected;
  };
  // With radix 0, the prefix picks the base: 0x, 0X and # mean 16, 0b and 0B mean 2, and anything
  // else is decimal, a leading 0 included, so 017 is 17. A sign goes before the prefix, and
  // letters count in either case, so Z and z are both 35 in base 36.
  const Case cases[] = {
      {u"0x1F", 0, 31},
      {u"0X1f", 0, 31},
      {u"#ff", 0, 255},
      {u"0b101", 0, 5},
      {u"0B11", 0, 3},
      {u"017", 0, 17},
      {u"-0x10", 0, -16},
      {u"0", 0, 0},
      {u"-0", 0, 0},
      {u"+7", 0, 7},
      {u"-#A", 0, -10},
      {u"123", 0, 123},
      {u"00", 0, 0},
      {u"ff", 16, 255},
      {u"Zz", 36, 36 * 35 + 35},
      {u"-9223372036854775808", 10, INT64_MIN},
      {u"9223372036854775807", 10, INT64_MAX},
      {u"0x7fffffffffffffff", 0, INT64_MAX},
      {u"-0x8000000000000000", 0, INT64_MIN},
      {u"0777", 10, 777},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ovix_NumberText::parseLongRadix(jstr(c.text), c.radix), c.expected) << narrow(c.text);
  }
  EXPECT_EQ(ovix_NumberText::parseLong(jstr(u"-42")), -42);
}

TEST(NumberTextTest, RejectsMalformedTextAndValuesBeyond64Bits) {
  struct Case {
    std::u16string text;
    jint radix;
  };
  // Each case must throw NumberFormatException: empty or sign-only text, a prefix with no digits,
  // a digit outside the radix, a doubled sign, a value outside the 64-bit range, and a negative
  // radix.
  const Case cases[] = {
      {u"", 0},
      {u"-", 0},
      {u"+", 10},
      {u"0x", 0},
      {u"#", 0},
      {u"-0b", 0},
      {u"12a", 10},
      {u"1 2", 10},
      {u"0x1F", 16},                      // a prefix is read only with radix 0
      {u"12", 2},
      {u"--1", 10},
      {u"9223372036854775808", 10},       // 2^63 without a sign
      {u"-9223372036854775809", 10},
      {u"0xFFFFFFFFFFFFFFFF", 0},         // 2^64 - 1 does not wrap to -1
      {u"0x10000000000000000", 0},
      {u"99999999999999999999", 10},
      {u"1", -3},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(ovix_NumberText::parseLongRadix(jstr(c.text), c.radix),
                 java_lang_NumberFormatException__ref)
        << narrow(c.text);
  }
  // A null text throws the same exception as malformed text.
  EXPECT_THROW(ovix_NumberText::parseLong(nullptr), java_lang_NumberFormatException__ref);
}

TEST(NumberTextTest, TablesHoldDigitsAndPowersOfTen) {
  // One character per digit value up to radix 36, so index 35 is z.
  ASSERT_EQ(ovix_NumberText::digits->length, 36);
  EXPECT_EQ(ovix_NumberText::digitChar(35), u'z');
  // Index k holds 10^k. 10^9 and 10^18 are the largest powers of ten that fit in an int and in a
  // long.
  EXPECT_EQ(ovix_NumberText::intPowersOfTen->data[9], 1000000000);
  EXPECT_EQ(ovix_NumberText::longPowersOfTen->data[18], 1000000000000000000);
}

}  // namespace
