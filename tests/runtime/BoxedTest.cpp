/*
 * Tables of expected results check the boxed Boolean, Integer, Long and Float types, the Character
 * digit and case helpers, and the number-text routines. Values come from make<> or from static
 * helpers. hashCode, equals, toString, text output and parseInt are compared against fixed
 * expected results. Texts are compared as UTF-16 through units. The digit and power-of-ten tables
 * must already be built when the tests run, and parseInt must throw NumberFormatException for each
 * malformed or out-of-range text in its table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/Boxed.h"
#include "runtime/Character.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

namespace {

// Copies the String's UTF-16 units so that expected texts can be written as u"" literals.
std::u16string units(const java_lang_String__ref& s) { return std::u16string(s->view()); }

TEST(BoxedTest, BooleanConstantsHashAndText) {
  java_lang_Boolean__ref t = java_lang_Boolean::TRUE;
  java_lang_Boolean__ref f = java_lang_Boolean::FALSE;
  ASSERT_TRUE(t && f);
  EXPECT_TRUE(t->booleanValue());
  EXPECT_FALSE(f->booleanValue());
  // The two Boolean hashes are fixed constants, not derived from the value.
  EXPECT_EQ(t->hashCode(), 1231);
  EXPECT_EQ(f->hashCode(), 1237);
  EXPECT_EQ(t->toString(), strings::trueText.ref());
  EXPECT_EQ(t->toString()->length(), 4);
  EXPECT_EQ(f->toString()->length(), 5);
  EXPECT_EQ(javaStringToPlatformString(t->toString()), "true");
  EXPECT_EQ(javaStringToPlatformString(f->toString()), "false");
  EXPECT_TRUE(t->equals(make<java_lang_Boolean>(true)));
  EXPECT_FALSE(t->equals(f));
  // An Integer 1 is not equal to TRUE; equals also requires the same boxed type.
  EXPECT_FALSE(t->equals(make<java_lang_Integer>(1)));
  EXPECT_FALSE(t->equals(nullptr));
}

TEST(BoxedTest, IntegerLongAndFloatValueSemantics) {
  java_lang_Object__ref i = make<java_lang_Integer>(-7);
  EXPECT_EQ(i->hashCode(), -7);
  EXPECT_TRUE(i->equals(make<java_lang_Integer>(-7)));
  EXPECT_FALSE(i->equals(make<java_lang_Integer>(7)));
  // Integer -7 and Long -7 are not equal, so the type matters as well as the value.
  EXPECT_FALSE(i->equals(make<java_lang_Long>(-7)));
  EXPECT_EQ(units(i->toString()), u"-7");

  java_lang_Object__ref l = make<java_lang_Long>((int64_t{1} << 32) + 1);
  // A Long hashes to its high 32 bits XOR its low 32 bits: (2^32 + 1) gives 1 ^ 1 = 0, -1 gives
  // all ones XOR all ones = 0, and 5·2^32 gives 5 ^ 0 = 5.
  EXPECT_EQ(l->hashCode(), 0);
  EXPECT_EQ(make<java_lang_Long>(-1)->hashCode(), 0);
  EXPECT_EQ(make<java_lang_Long>(int64_t{5} << 32)->hashCode(), 5);
  EXPECT_TRUE(l->equals(make<java_lang_Long>((int64_t{1} << 32) + 1)));
  EXPECT_FALSE(l->equals(make<java_lang_Integer>(1)));
  EXPECT_EQ(units(l->toString()), u"4294967297");

  java_lang_Object__ref f = make<java_lang_Float>(1.5f);
  EXPECT_FALSE(f->equals(make<java_lang_Float>(1.5f)));  // identity, not value
  EXPECT_TRUE(f->equals(f));
  // A Float hashes to its bit pattern: 1.5f is 0x3FC00000, and -0.0f has only the sign bit set,
  // which is INT32_MIN.
  EXPECT_EQ(f->hashCode(), 0x3FC00000);
  EXPECT_EQ(make<java_lang_Float>(-0.0f)->hashCode(), INT32_MIN);
  EXPECT_EQ(units(f->toString()), u"1.5");
}

TEST(BoxedTest, ByteAndShortAreNeverInstances) {
  // An Integer is never a Byte or a Short. Byte's class object sits directly under Object.
  EXPECT_FALSE(isInstanceOf<java_lang_Byte>(make<java_lang_Integer>(1)));
  EXPECT_FALSE(isInstanceOf<java_lang_Short>(make<java_lang_Integer>(1)));
  EXPECT_TRUE(isInstanceOf<java_lang_Integer>(make<java_lang_Integer>(1)));
  EXPECT_EQ(java_lang_Byte::classObject()->superclass.get(), java_lang_Object::classObject());
}

TEST(CharacterTest, ToUpperCaseShiftsAsciiAndLatin1LettersOnly) {
  const std::pair<jchar, jchar> cases[] = {
      {u'a', u'A'},     {u'z', u'Z'},     {u'A', u'A'},     {u'`', u'`'},
      {u'{', u'{'},     {0xDE, 0xDE},     {0xDF, 0xBF},     {0xE0, 0xC0},
      {0xE9, 0xC9},     {0xF6, 0xD6},     {0xF7, 0xF7},     {0xF8, 0xD8},
      {0xFF, 0xDF},     {0x100, 0x100},   {0x3B1, 0x3B1},   {u'1', u'1'},
  };
  // Letters a–z move up by 0x20. Characters outside the tested letter ranges, such as 0x100 and
  // Greek alpha, come back unchanged.
  for (auto [in, out] : cases) {
    EXPECT_EQ(java_lang_Character::toUpperCase(in), out) << std::hex << int{in};
  }
}

TEST(CharacterTest, DigitAcceptsAsciiAndLatin1LettersBelowTheRadix) {
  struct Case {
    jchar ch;
    jint radix, value;
  };
  const Case cases[] = {
      {u'0', 10, 0},   {u'9', 10, 9},    {u'7', 7, -1},    {u'6', 7, 6},   {u'1', 2, 1},
      {u'2', 2, -1},   {u'A', 11, 10},   {u'a', 11, 10},   {u'Z', 36, 35}, {u'z', 36, 35},
      {u'z', 35, -1},  {u'F', 16, 15},   {u'g', 16, -1},   {0xC0, 10, 9},  {0xE9, 36, 18},
      {0xC9, 36, 18},  {0xD6, 36, 31},   {0xD7, 36, -1},   {0xF7, 36, -1}, {0xF8, 36, 33},
      {0xDF, 36, -1},  {0xFF, 36, -1},   {u'@', 36, -1},   {u'[', 36, -1}, {u'`', 36, -1},
      {u'{', 36, -1},  {u'+', 10, -1},   {u'-', 10, -1},   {0x660, 10, -1}, {0xFF10, 10, -1},
      {u'5', 1, -1},   {u'5', 37, -1},   {u'0', 0, -1},    {u'0', -10, -1},
  };
  for (const Case& c : cases) {
    // digit returns -1 for any character that is not a digit below the radix, and for any radix
    // outside 2..36, such as 1, 37, 0 and -10.
    EXPECT_EQ(java_lang_Character::digit(c.ch, c.radix), c.value)
        << std::hex << int{c.ch} << std::dec << " radix " << c.radix;
  }
}

TEST(CharacterTest, ForDigitGivesLowerCaseOrZero) {
  struct Case {
    jint digit, radix;
    jchar ch;
  };
  const Case cases[] = {
      {11, 16, u'b'}, {5, 4, 0},   {9, 10, u'9'}, {0, 2, u'0'}, {35, 36, u'z'},
      {10, 11, u'a'}, {-1, 10, 0}, {0, 1, 0},     {0, 37, 0},   {36, 36, 0},
  };
  for (const Case& c : cases) {
    // forDigit gives lowercase letters, and gives 0 when the digit is outside 0..radix-1 or the
    // radix is outside 2..36.
    EXPECT_EQ(java_lang_Character::forDigit(c.digit, c.radix), c.ch)
        << c.digit << " radix " << c.radix;
  }
}

TEST(NumberTextTest, DigitTableIsMadeByTheInitialiser) {
  // The class initialiser builds these tables before the tests run: 36 digit characters, ten int
  // powers of ten up to 10^9, and nineteen long powers up to 10^18.
  ASSERT_TRUE(ovix_NumberText::digits);
  EXPECT_EQ(std::u16string(ovix_NumberText::digits->data, 36),
            u"0123456789abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ovix_NumberText::intPowersOfTen->length, 10);
  EXPECT_EQ(ovix_NumberText::intPowersOfTen->data[9], 1000000000);
  EXPECT_EQ(ovix_NumberText::longPowersOfTen->length, 19);
  EXPECT_EQ(ovix_NumberText::longPowersOfTen->data[18], 1000000000000000000);
}

TEST(NumberTextTest, SignedTextInAnyRadix) {
  struct Case {
    jint i, radix;
    const char16_t* text;
  };
  const Case ints[] = {
      {INT32_MIN, 10, u"-2147483648"}, {INT32_MIN, 16, u"-80000000"},
      {INT32_MIN, 2, u"-10000000000000000000000000000000"},
      {INT32_MAX, 36, u"zik0zj"},      {255, 37, u"255"},  {255, 16, u"ff"},
      {255, 1, u"255"},                {-255, 16, u"-ff"}, {0, 10, u"0"},
      {0, 2, u"0"},                    {-1, 10, u"-1"},    {35, 36, u"z"},
      {100, 10, u"100"},
  };
  for (const Case& c : ints) {
    // A radix outside 2..36, such as 37 or 1, falls back to decimal. INT32_MIN is printed in full
    // in every radix.
    EXPECT_EQ(units(java_lang_Integer::toStringRadix(c.i, c.radix)), c.text)
        << c.i << " radix " << c.radix;
  }
  EXPECT_EQ(units(java_lang_Integer::toStringDecimal(-905)), u"-905");
  EXPECT_EQ(units(java_lang_Long::toStringRadix(INT64_MIN, 10)), u"-9223372036854775808");
  EXPECT_EQ(units(java_lang_Long::toStringRadix(INT64_MIN, 16)), u"-8000000000000000");
  EXPECT_EQ(units(java_lang_Long::toStringRadix(INT64_MAX, 36)), u"1y2p0ij32e8e7");
  // For Long, radix 0 also falls back to decimal.
  EXPECT_EQ(units(java_lang_Long::toStringRadix(-35, 0)), u"-35");
  EXPECT_EQ(units(java_lang_Long::toStringDecimal(0)), u"0");
}

TEST(NumberTextTest, UnsignedTextInPowerOfTwoRadixes) {
  EXPECT_EQ(units(java_lang_Integer::toHexString(-1)), u"ffffffff");
  EXPECT_EQ(units(java_lang_Integer::toHexString(0)), u"0");
  EXPECT_EQ(units(java_lang_Integer::toHexString(0x00ABCDEF)), u"abcdef");
  // The second argument is the number of bits per digit, not a radix: 1 gives binary, 3 octal and
  // 5 base 32. For -1 with 5, the 32 bits split as 2 + 6·5, which gives "3" and then six "v"
  // digits.
  EXPECT_EQ(units(java_lang_Integer::toUnsignedString(5, 1)), u"101");
  EXPECT_EQ(units(java_lang_Integer::toUnsignedString(INT32_MIN, 1)),
            u"10000000000000000000000000000000");
  EXPECT_EQ(units(java_lang_Integer::toUnsignedString(-1, 3)), u"37777777777");
  EXPECT_EQ(units(java_lang_Integer::toUnsignedString(-1, 5)), u"3vvvvvv");
  EXPECT_EQ(units(java_lang_Long::toHexString(-1)), u"ffffffffffffffff");
  EXPECT_EQ(units(java_lang_Long::toHexString(0)), u"0");
  // 64 bits split as 4 + 12·5, so INT64_MIN is "8" followed by twelve zeros.
  EXPECT_EQ(units(java_lang_Long::toUnsignedString(INT64_MIN, 5)), u"8000000000000");
  // A shift outside 1..5 has no digit table entry for every value: hexadecimal instead.
  for (jint shift : {0, -1, 6, 32, 64}) {
    EXPECT_EQ(units(java_lang_Integer::toUnsignedString(255, shift)), u"ff") << shift;
    EXPECT_EQ(units(java_lang_Long::toUnsignedString(255, shift)), u"ff") << shift;
  }
}

TEST(NumberTextTest, ParseIntAcceptsExactlyTheIntRange) {
  struct Case {
    const char16_t* text;
    jint radix, value;
  };
  const Case good[] = {
      {u"-2147483648", 10, INT32_MIN}, {u"2147483647", 10, INT32_MAX}, {u"-0", 10, 0},
      {u"0", 2, 0},        {u"FF", 16, 255},       {u"ff", 16, 255},  {u"z", 36, 35},
      {u"Z", 36, 35},      {u"-101", 2, -5},       {u"007", 8, 7},    {u"7fffffff", 16, INT32_MAX},
      {u"-80000000", 16, INT32_MIN},               {u"\u00C0", 10, 9}, {u"\u00E9", 36, 18},
  };
  for (const Case& c : good) {
    // The accepted texts include "-0", leading zeros and upper- or lowercase letters.
    EXPECT_EQ(java_lang_Integer::parseInt(jstr(c.text), c.radix), c.value)
        << "case " << (&c - good);
  }
  const Case bad[] = {
      {u"2147483648", 10, 0}, {u"-2147483649", 10, 0}, {u"+5", 10, 0},   {u"-", 10, 0},
      {u"", 10, 0},           {u"12a", 10, 0},         {u"5", 1, 0},     {u"5", 37, 0},
      {u" 5", 10, 0},         {u"5 ", 10, 0},          {u"--5", 10, 0},  {u"80000000", 16, 0},
      {u"99999999999", 10, 0}, {u"2", 2, 0},
  };
  for (const Case& c : bad) {
    // Rejected texts include a plus sign, surrounding spaces, a lone or doubled minus, the empty
    // text, a digit not below the radix, and values one past either end of the int range.
    EXPECT_THROW(java_lang_Integer::parseInt(jstr(c.text), c.radix),
                 java_lang_NumberFormatException__ref)
        << "case " << (&c - bad);
  }
  // A null text throws NumberFormatException too.
  EXPECT_THROW(java_lang_Integer::parseInt(nullptr, 10), java_lang_NumberFormatException__ref);
}

TEST(NumberTextTest, BitCountAndTrailingZeros) {
  EXPECT_EQ(java_lang_Integer::bitCount(-1), 32);
  EXPECT_EQ(java_lang_Integer::bitCount(0), 0);
  // 0x0F0F0001 has 4 + 4 + 1 = 9 bits set.
  EXPECT_EQ(java_lang_Integer::bitCount(0x0F0F0001), 9);
  EXPECT_EQ(java_lang_Integer::numberOfTrailingZeros(8), 3);
  // numberOfTrailingZeros gives 32 for 0, and 31 for INT32_MIN, where only the top bit is set.
  EXPECT_EQ(java_lang_Integer::numberOfTrailingZeros(0), 32);
  EXPECT_EQ(java_lang_Integer::numberOfTrailingZeros(INT32_MIN), 31);
  EXPECT_EQ(java_lang_Integer::numberOfTrailingZeros(-1), 0);
}

}  // namespace
