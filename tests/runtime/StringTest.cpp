/*
 * Checks the runtime's string type against the behaviour its tests name. Strings built from char
 * or byte arrays get their own copy, while substrings share the backing array through an offset,
 * so most cases run on a substring to show that indices count from its start. Range checks throw a
 * RuntimeException. The hash is computed once and kept. Concat, replace, trim and toString give
 * back the same object when nothing changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

namespace {

using namespace std::literals;

// Copies the string's units into a standard string so that EXPECT_EQ compares text rather than
// references.
std::u16string units(const java_lang_String__ref& s) { return std::u16string(s->view()); }

TEST(StringTest, ConstructionFromACharArrayCopiesAndChecksTheRange) {
  char__array__ref a = newCharArray(5);
  for (jint i = 0; i < 5; ++i) a->data[i] = static_cast<jchar>(u'a' + i);
  // Offset 1 and count 3 over "abcde" take "bcd" into a new array that starts at offset 0.
  java_lang_String__ref s = make<java_lang_String>(a, 1, 3);
  EXPECT_EQ(units(s), u"bcd");
  EXPECT_NE(s->value, a);
  EXPECT_EQ(s->offset, 0);
  // Changing the source array afterwards leaves the string as it was, which shows that
  // construction made a copy.
  a->data[1] = u'z';
  EXPECT_EQ(units(s), u"bcd");

  // An offset equal to the array length with a count of zero is in range and gives the empty
  // string.
  EXPECT_EQ(units(make<java_lang_String>(a, 5, 0)), u"");
  struct Range {
    jint offset, count;
  };
  // Each range is bad in a different way: a negative offset, a negative count, an end past the
  // array (3 + 3 > 5), an offset past the array, and an end that overflows a jint (1 + INT32_MAX).
  for (Range r : {Range{-1, 1}, Range{0, -1}, Range{3, 3}, Range{6, 0}, Range{1, INT32_MAX}}) {
    EXPECT_THROW(make<java_lang_String>(a, r.offset, r.count), java_lang_RuntimeException__ref)
        << r.offset << ", " << r.count;
  }
  // An array made with a negative length holds nothing to copy.
  EXPECT_THROW(make<java_lang_String>(newCharArray(-5), 0, INT32_MAX),
               java_lang_RuntimeException__ref);
}

// Each byte is widened as unsigned. 0xE9 as a jbyte is -23, and the expected unit is U+00E9, not a
// sign-extended value. Offset 1 skips the 0x20.
TEST(StringTest, ConstructionFromBytesWidensEachByte) {
  byte__array__ref b = newByteArray(4);
  b->data[0] = 0x20;
  b->data[1] = 0x41;
  b->data[2] = static_cast<jbyte>(0xE9);
  b->data[3] = static_cast<jbyte>(0xFF);
  EXPECT_EQ(units(make<java_lang_String>(b, 1, 3)), u"\u0041\u00E9\u00FF");
}

TEST(StringTest, SubstringSharesTheArrayAndChecksTheRange) {
  java_lang_String__ref s = jstr(u"hello");
  // The full range gives back the same object, not a copy.
  EXPECT_EQ(s->substring(0, 5), s);
  java_lang_String__ref empty = s->substring(2, 2);
  EXPECT_EQ(empty->length(), 0);
  // Even an empty substring keeps the parent's array.
  EXPECT_EQ(empty->value, s->value);
  java_lang_String__ref mid = s->substring(1, 4);
  EXPECT_EQ(units(mid), u"ell");
  EXPECT_EQ(mid->value, s->value);
  EXPECT_EQ(units(mid->substringFrom(1)), u"ll");
  EXPECT_THROW(s->substring(-1, 2), java_lang_RuntimeException__ref);
  // A begin after the end throws, as does a negative begin or an end past the length.
  EXPECT_THROW(s->substring(3, 2), java_lang_RuntimeException__ref);
  EXPECT_THROW(s->substring(0, 6), java_lang_RuntimeException__ref);
}

TEST(StringTest, GetCharsCopiesARangeAndChecksTheSourceSide) {
  // getChars(1, 3, dst, 2) copies units 1 and 2 of "bcde", which are "cd", into dst[2] and dst[3].
  // The indices count from the substring's start, not from the shared array.
  java_lang_String__ref s = jstr(u"abcdef")->substring(1, 5);  // "bcde" at offset 1
  char__array__ref dst = newCharArray(4);
  s->getChars(1, 3, dst, 2);
  EXPECT_EQ(dst->data[2], u'c');
  EXPECT_EQ(dst->data[3], u'd');
  EXPECT_THROW(s->getChars(-1, 2, dst, 0), java_lang_RuntimeException__ref);
  EXPECT_THROW(s->getChars(2, 1, dst, 0), java_lang_RuntimeException__ref);
  // End 5 is past the substring's length of 4.
  EXPECT_THROW(s->getChars(0, 5, dst, 0), java_lang_RuntimeException__ref);
  EXPECT_EQ(units(make<java_lang_String>(s->toCharArray(), 0, 4)), u"bcde");
}

// The hash is h = 31 * h + unit over the units in order. "a" gives 97, and "ab" gives 31 * 97 + 98
// = 3105.
TEST(StringTest, HashCodeIsTheUsualPolynomialAndIsCached) {
  EXPECT_EQ(jstr(u"")->hashCode(), 0);
  EXPECT_EQ(jstr(u"a")->hashCode(), 97);
  EXPECT_EQ(jstr(u"ab")->hashCode(), 3105);
  // Wraps at 32 bits: the same value as the published algorithm.
  EXPECT_EQ(jstr(u"hello world, hello")->hashCode(), static_cast<jint>(0xE04A949Au));
  java_lang_String__ref s = jstr(u"xyz")->substring(1, 3);
  // Hashing walks the substring's own units, so "yz" cut out of "xyz" hashes like a fresh "yz".
  EXPECT_EQ(s->hashCode(), jstr(u"yz")->hashCode());
  // After the first call, the result stays in the hash field.
  EXPECT_EQ(s->hash, s->hashCode());
}

TEST(StringTest, EqualsComparesUnitsAndNeedsAString) {
  java_lang_String__ref a = jstr(u"abc");
  // Equality compares units, so a substring at offset 1 of another array equals a fresh "abc".
  EXPECT_TRUE(a->equals(jstr(u"xabcx")->substring(1, 4)));
  EXPECT_TRUE(a->equals(a));
  EXPECT_FALSE(a->equals(jstr(u"abd")));
  EXPECT_FALSE(a->equals(jstr(u"ab")));
  EXPECT_FALSE(a->equals(nullptr));
  // A non-string argument is unequal even when its text would match.
  EXPECT_FALSE(jstr(u"1")->equals(make<java_lang_Integer>(1)));
}

TEST(StringTest, CaseInsensitiveComparisonUsesTheLatin1UpperCase) {
  // Both sides are raised to Latin-1 upper case and then compared unit by unit.
  EXPECT_TRUE(jstr(u"abc")->equalsIgnoreCase(jstr(u"ABC")));
  EXPECT_TRUE(jstr(u"caf\u00E9")->equalsIgnoreCase(jstr(u"CAF\u00C9")));
  EXPECT_FALSE(jstr(u"abc")->equalsIgnoreCase(jstr(u"abcd")));
  EXPECT_FALSE(jstr(u"abc")->equalsIgnoreCase(nullptr));
  // No second comparison in lower case: U+00DF uppers to U+00BF, not to itself.
  EXPECT_TRUE(jstr(u"\u00DF")->equalsIgnoreCase(jstr(u"\u00BF")));
  // The test shows that U+00F7 is not raised to U+00D7.
  EXPECT_FALSE(jstr(u"\u00F7")->equalsIgnoreCase(jstr(u"\u00D7")));
}

TEST(StringTest, RegionMatchesChecksOffsetsBeforeComparing) {
  java_lang_String__ref s = jstr(u"Hello");
  java_lang_String__ref t = jstr(u"xxLLo");
  struct Case {
    bool ignoreCase;
    jint toffset, ooffset, len;
    bool result;
  };
  // Each row is {ignoreCase, toffset, ooffset, len, result}. A bad offset fails even with length
  // 0. Offset 5 with length 0 sits at the end and matches. From offset 2, "llo" matches "LLo" only
  // when case is ignored, and length 4 runs past both ends. A negative length compares nothing and
  // matches.
  const Case cases[] = {
      {false, 0, 0, 0, true},  {false, 5, 5, 0, true},   {false, -1, 0, 0, false},
      {false, 0, -1, 0, false}, {false, 6, 0, 0, false}, {false, 2, 2, 3, false},
      {true, 2, 2, 3, true},   {true, 2, 2, 4, false},   {false, 4, 4, 1, true},
      {false, 0, 0, -3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s->regionMatches(c.ignoreCase, c.toffset, t, c.ooffset, c.len), c.result)
        << c.ignoreCase << " " << c.toffset << " " << c.ooffset << " " << c.len;
  }
}

TEST(StringTest, StartsWith) {
  java_lang_String__ref s = jstr(u"prefix");
  EXPECT_TRUE(s->startsWith(jstr(u"pre")));
  EXPECT_TRUE(s->startsWith(jstr(u"")));
  EXPECT_FALSE(s->startsWith(jstr(u"prefixes")));
  // startsWithAt compares from the given index. An empty prefix matches at the length (6) but not
  // at -1.
  EXPECT_TRUE(s->startsWithAt(jstr(u"fix"), 3));
  EXPECT_TRUE(s->startsWithAt(jstr(u""), 6));
  EXPECT_FALSE(s->startsWithAt(jstr(u"fix"), 4));
  EXPECT_FALSE(s->startsWithAt(jstr(u""), -1));
}

TEST(StringTest, IndexOfUnitsAndStrings) {
  java_lang_String__ref s = jstr(u"..abcab")->substring(2, 7);  // "abcab"
  EXPECT_EQ(s->indexOf(u'b'), 1);
  EXPECT_EQ(s->indexOfFrom(u'b', 2), 4);
  // A negative start counts as 0, and a start at the length finds nothing.
  EXPECT_EQ(s->indexOfFrom(u'a', -5), 0);
  EXPECT_EQ(s->indexOfFrom(u'a', 5), -1);
  EXPECT_EQ(s->indexOf(u'.'), -1);
  // The value's low 16 bits are 'a', but a value above 0xFFFF matches no unit.
  EXPECT_EQ(s->indexOf(0x10000 + u'a'), -1);  // beyond 16 bits: never a unit

  struct Case {
    const char16_t* target;
    jint from, result;
  };
  // Each row is {target, from, result}. An empty target is found at the start clamped into [0,
  // length], so 9 gives 5 and -2 gives 0. "ab" from 1 is next found at 3.
  const Case cases[] = {
      {u"", 0, 0},     {u"", 3, 3},     {u"", 5, 5},      {u"", 9, 5},      {u"", -2, 0},
      {u"ab", 0, 0},   {u"ab", 1, 3},   {u"ab", 4, -1},   {u"cab", -1, 2},  {u"abcab", 0, 0},
      {u"abcabx", 0, -1}, {u"ca", 3, -1}, {u"bd", 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s->indexOfStringFrom(jstr(c.target), c.from), c.result)
        << "case " << (&c - cases);
  }
  EXPECT_EQ(s->indexOfString(jstr(u"")), 0);
  EXPECT_EQ(jstr(u"")->indexOfString(jstr(u"")), 0);
  EXPECT_EQ(jstr(u"")->indexOfString(jstr(u"a")), -1);
}

TEST(StringTest, ConcatReplaceAndTrimReturnThisStringWhenNothingChanges) {
  java_lang_String__ref s = jstr(u"abc");
  // Concatenating an empty string gives back this same object.
  EXPECT_EQ(s->concat(jstr(u"")), s);
  EXPECT_EQ(units(s->concat(jstr(u"de"))), u"abcde");
  EXPECT_EQ(units(jstr(u"")->concat(s)), u"abc");
  // Replacing a unit with itself, or a unit that does not occur, gives back this same object.
  EXPECT_EQ(s->replace(u'x', u'x'), s);
  EXPECT_EQ(s->replace(u'z', u'y'), s);
  java_lang_String__ref replaced = jstr(u"banana")->replace(u'a', u'o');
  EXPECT_EQ(units(replaced), u"bonono");

  EXPECT_EQ(units(jstr(u"  x ")->trim()), u"x");
  // Trim strips every unit up to U+0020 from both ends, control units U+0001 and U+0000 included,
  // and keeps the inner space.
  EXPECT_EQ(units(jstr(u"\t\u0001 a b\u0020\u0000"sv)->trim()), u"a b");
  EXPECT_EQ(jstr(u"   ")->trim()->length(), 0);
  EXPECT_EQ(s->trim(), s);
  EXPECT_EQ(units(jstr(u"\u00A0x")->trim()), u"\u00A0x");  // only units up to U+0020
  EXPECT_EQ(s->toString(), s);
}

TEST(StringTest, ValueOfTexts) {
  EXPECT_EQ(javaStringToPlatformString(java_lang_String::valueOf(nullptr)), "null");
  // valueOf(null) gives the shared constant object, not a new string.
  EXPECT_EQ(java_lang_String::valueOf(nullptr), strings::nullText.ref());
  EXPECT_EQ(units(java_lang_String::valueOf(make<java_lang_Integer>(-42))), u"-42");
  EXPECT_EQ(units(java_lang_String::valueOfInt(INT32_MIN)), u"-2147483648");
  EXPECT_EQ(units(java_lang_String::valueOfLong(INT64_MIN)), u"-9223372036854775808");
  // The text is 0.1f's binary value rounded to ten decimals, not the shortest text "0.1".
  EXPECT_EQ(units(java_lang_String::valueOfFloat(0.1f)), u"0.1000000015");
  EXPECT_EQ(units(java_lang_String::concatObject(jstr(u"n="), make<java_lang_Long>(7))), u"n=7");
  // concatObject appends an object's text, and null appends "null".
  EXPECT_EQ(javaStringToPlatformString(java_lang_String::concatObject(jstr(u"v="), nullptr)),
            "v=null");
}

TEST(StringTest, TextFromCppLiterals) {
  // jstrLatin1 turns each char into the unit of its unsigned byte value.
  EXPECT_EQ(units(jstrLatin1("\x41\xE9\xFF")), u"\u0041\u00E9\u00FF");
  // A code point beyond 16 bits stays as its two UTF-16 units.
  EXPECT_EQ(units(jstr(u"\U0001F600")), u"\U0001F600");
  EXPECT_EQ(jstr(u"")->length(), 0);
}

}  // namespace
