/*
 * Checks the native helpers of the runtime: an injected clock with the system clock as fallback,
 * identity hashes and raw float bits, float text that must equal printf's "%.10g", the text
 * parseDouble and parseFloat accept, conversions between strings of UTF-16 units and byte or UTF-8
 * C text, and the log line written to standard error. Some tests change process-wide state, the
 * clock hook and the C locale, and use a guard object to put it back, so later tests see the
 * defaults. expectParseTable holds the parse cases and runs twice, once as its own test and once
 * under a comma locale.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

using namespace std::literals;

// unitsOf copies the UTF-16 units; ascii yields one byte per unit, the low byte, as the conversion
// tests below show.
std::u16string unitsOf(const java_lang_String__ref& s) { return std::u16string(s->view()); }
std::string ascii(const java_lang_String__ref& s) { return javaStringToMallocCString(s); }

// --- Clock and identity -------------------------------------------------------------

jlong fixedClock() { return 1234567890123; }

// Clears the injected clock even when an assertion ends the test early, so that later tests read
// the system clock.
struct ClockGuard {
  ~ClockGuard() { java_lang_System::setClock(nullptr); }
};

TEST(SystemTest, CurrentTimeMillisReadsTheInjectedClockAndFallsBackToTheSystemClock) {
  ClockGuard restore;
  java_lang_System::setClock(&fixedClock);
  EXPECT_EQ(java_lang_System::currentTimeMillis(), 1234567890123);

  java_lang_System::setClock(nullptr);
  // Read between two readings of the system clock, so that no hold-up of a busy machine
  // between them can put it outside.
  const auto millisNow = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The check brackets the read between two readings of the system clock.
  const jlong before = millisNow();
  const jlong read = java_lang_System::currentTimeMillis();
  const jlong after = millisNow();
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
}

TEST(SystemTest, IdentityHashIsTheLowHalfOfTheAddressAndFloatBitsAreRaw) {
  // The identity hash is the low 32 bits of the object's address. The float bits follow IEEE 754
  // binary32: 1.0f is 0x3F800000 and -2.0f is 0xC0000000.
  java_lang_Object__ref o = make<java_lang_Integer>(1);
  EXPECT_EQ(static_cast<uint32_t>(java_lang_System::identityHashCode(o.object)),
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(o.object)));
  EXPECT_EQ(java_lang_Float::floatToRawIntBits(1.0f), 0x3F800000);
  EXPECT_EQ(java_lang_Float::floatToRawIntBits(-2.0f), static_cast<jint>(0xC0000000u));
  EXPECT_EQ(java_lang_Float::floatToRawIntBits(std::numeric_limits<float>::quiet_NaN()),
            0x7FC00000);
}

// --- Float text and number parsing ---------------------------------------------------

std::string printfText(float f) {
  // The reference text, formatted from the float widened to double in whatever C locale is
  // current.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", static_cast<double>(f));
  return buf;
}

TEST(FloatTextTest, FormatsAsPercentPoint10g) {
  const float inf = std::numeric_limits<float>::infinity();
  // Cases include -0 keeping its sign, 0.1f printed to ten significant digits of its binary value,
  // and 123456789 rounding to the nearest float, 123456792.
  const std::pair<float, const char*> cases[] = {
      {100.0f, "100"},
      {1.0f, "1"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {0.1f, "0.1000000015"},
      {0.00001f, "9.999999747e-06"},
      {1e10f, "1e+10"},
      {1.5f, "1.5"},
      {-2.25f, "-2.25"},
      {123456789.0f, "123456792"},
      {std::numeric_limits<float>::max(), "3.402823466e+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298464e-45"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (auto [f, text] : cases) EXPECT_EQ(ascii(floatToJavaString(f)), text) << text;
}

TEST(FloatTextTest, AgreesWithPrintfInTheCLocaleOverManyBitPatterns) {
  // In the C locale printf writes '.', so both sides can be compared as they are.
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  uint32_t bits = 12345;
  int mismatches = 0;
  for (int i = 0; i < 20000 && mismatches < 5; ++i) {
    // A linear congruential step; each state is read as a float, so NaNs, denormals and infinities
    // come up too, and after five mismatches the loop stops to bound the output.
    bits = bits * 1664525u + 1013904223u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    std::string expected = printfText(f);
    std::string actual = ascii(floatToJavaString(f));
    if (actual != expected) {
      ++mismatches;
      ADD_FAILURE() << std::hex << bits << ": " << actual << " != " << expected;
    }
  }
}

// Parses a text or reports that it threw.
struct Parsed {
  bool threw;
  // Meaningful only when threw is false.
  double value;
};
// Only a NumberFormatException counts as a throw; any other exception leaves the test.
Parsed parse(const java_lang_String__ref& s) {
  try {
    return {false, java_lang_Double::parseDouble(s)};
  } catch (const java_lang_NumberFormatException__ref&) {
    return {true, 0};
  }
}

void expectParseTable() {
  const double inf = std::numeric_limits<double>::infinity();
  // Leading spaces, tabs and newlines are allowed, and so are hex with a binary exponent, signs, a
  // bare leading or trailing point and infinity in any case.
  const std::pair<std::u16string_view, double> good[] = {
      {u"  1.5", 1.5},       {u"\t\n 2", 2},      {u"0x10", 16},         {u"0X1p-2", 0.25},
      {u"1e10", 1e10},       {u"1E+2", 100},      {u"+3", 3},            {u"-7.25", -7.25},
      {u".5", 0.5},          {u"5.", 5},          {u"1e-300", 1e-300},   {u"inf", inf},
      {u"-Infinity", -inf},  {u"INF", inf},       {u"0.1", 0.1},
  };
  for (auto [text, value] : good) {
    Parsed p = parse(jstr(text));
    EXPECT_FALSE(p.threw) << std::string(text.begin(), text.end());
    EXPECT_EQ(p.value, value) << std::string(text.begin(), text.end());
  }
  // NaN never equals itself and -0 equals 0, so these two are checked by isnan and signbit.
  EXPECT_TRUE(std::isnan(parse(jstr(u"NaN")).value));
  EXPECT_TRUE(std::signbit(parse(jstr(u"-0")).value));

  // Rejected: trailing space, empty or blank text, results beyond the double range or below its
  // smallest value, trailing junk, a comma point, "0x" without digits and a leading no-break
  // space.
  const std::u16string_view bad[] = {
      u"1.5 ", u"", u"   ", u"1e400", u"-1e400", u"1e-400", u"abc", u"1.5x", u"1,5", u"0x",
      u"--1", u"1 2", u"\u00A01",
      // A unit above U+00FF or a NUL must not be parsed as its low byte or end the text.
      u"1\u0135", u"\u0131", u"1\u01005"sv, u"1\u00005"sv, u"1.5\u0000"sv, u"\u0000"sv,
  };
  for (std::u16string_view text : bad) {
    // The size stands in for the text, which holds units a byte stream cannot show.
    EXPECT_TRUE(parse(jstr(text)).threw) << "bad case of " << text.size() << " unitsOf";
  }
}

TEST(ParseDoubleTest, AcceptsWholeNumbersByStrtodRulesAndRejectsTheRest) { expectParseTable(); }

// 64 units parse and 65 throw, even when the 65 are a space and 64 zeros; a null string throws
// too.
TEST(ParseDoubleTest, MoreThan64UnitsThrowBeforeParsing) {
  std::u16string digits(64, u'1');
  EXPECT_FALSE(parse(jstr(digits)).threw);
  digits.push_back(u'1');
  EXPECT_TRUE(parse(jstr(digits)).threw);
  EXPECT_TRUE(parse(jstr(u" " + std::u16string(64, u'0'))).threw);
  EXPECT_TRUE(parse(nullptr).threw);
}

TEST(ParseDoubleTest, ParseFloatNarrowsTheDouble) {
  // 1e39 is a finite double but above the float range, so parseFloat gives infinity, while 1e400
  // already fails in the double parse.
  EXPECT_EQ(java_lang_Float::parseFloat(jstr(u"0.1")), 0.1f);
  EXPECT_EQ(java_lang_Float::parseFloat(jstr(u"-3.5")), -3.5f);
  EXPECT_EQ(java_lang_Float::parseFloat(jstr(u"1e39")), std::numeric_limits<float>::infinity());
  EXPECT_THROW(java_lang_Float::parseFloat(jstr(u"1e400")), java_lang_NumberFormatException__ref);
  EXPECT_THROW(java_lang_Float::parseFloat(jstr(u"0.\u0135")),
               java_lang_NumberFormatException__ref);
}

// Switches the whole process to a locale whose decimal separator is a comma, and back
// to "C" however the test ends.
struct CommaLocale {
  // active records whether the locale was installed; the destructor sets "C" either way.
  CommaLocale() : active(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {}
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool active;
};

// The inner block ends the locale before the checks after it.
TEST(ParseDoubleTest, TextAndParsingIgnoreTheProcessLocale) {
  {
    CommaLocale locale;
    // A missing locale is a broken set-up, not a reason to skip.
    ASSERT_TRUE(locale.active) << "locale de_DE.UTF-8 is missing: run scripts/setup.sh";
    // These asserts prove the comma locale is really in force before the runtime is tested under
    // it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(printfText(1.5f), "1,5");  // the C library itself now writes a comma

    // Under the comma locale the runtime still writes '.' and still accepts the whole parse table.
    EXPECT_EQ(ascii(floatToJavaString(1.5f)), "1.5");
    EXPECT_EQ(ascii(floatToJavaString(0.1f)), "0.1000000015");
    EXPECT_EQ(ascii(java_lang_String::valueOfFloat(-2.25f)), "-2.25");
    expectParseTable();
    EXPECT_EQ(java_lang_Float::parseFloat(jstr(u"2.5")), 2.5f);
  }
  // The guard's destructor has put the C locale back.
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

// --- Text conversions ----------------------------------------------------------------

TEST(TextConversionTest, ByteCopiesTakeTheLowByteAndCheckTheBuffer) {
  // The units are A, U+0141 and U+00E9, whose low bytes are 0x41, 0x41 and 0xE9. Three bytes and a
  // NUL fill four bytes, and byte five keeps its '#'.
  java_lang_String__ref s = jstr(u"A\u0141\u00E9");
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(copyJavaStringBytes(s, buf, 4), 3);
  EXPECT_EQ(std::string(buf, 5), "AA\xE9\0#"s);

  std::memset(buf, '#', sizeof buf);
  // Three bytes cannot hold three units and a NUL, so the call throws before writing anything.
  EXPECT_THROW(javaStringToCString(s, buf, 3), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(std::string(buf, sizeof buf), "########");  // nothing written
  EXPECT_THROW(copyJavaStringBytes(s, nullptr, 0), java_lang_IndexOutOfBoundsException__ref);
  // The empty string needs only its NUL.
  EXPECT_EQ(javaStringToCString(jstr(u""), buf, 1), 0);
  EXPECT_EQ(buf[0], '\0');

  EXPECT_EQ(javaStringToMallocCString(s), "AA\xE9");
}

// é takes two bytes, € three, and U+1F600, stored as a surrogate pair, a single four-byte
// sequence.
TEST(TextConversionTest, PlatformTextIsUtf8BothWays) {
  java_lang_String__ref s = jstr(u"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(javaStringToPlatformString(s), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(unitsOf(platformStringToJavaString("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")),
            u"a\u00E9\u20AC\U0001F600");
  // A lone surrogate has no UTF-8 form; malformed UTF-8 decodes to replacements.
  EXPECT_EQ(javaStringToPlatformString(jstr(u"x\xD800y"sv)), "x\xEF\xBF\xBDy");
  // A truncated sequence, an encoded surrogate and an overlong pair all decode to U+FFFD: one for
  // the surrogate's three bytes, one per byte of the overlong pair.
  EXPECT_EQ(unitsOf(platformStringToJavaString("x\xC3")), u"x\uFFFD");
  EXPECT_EQ(unitsOf(platformStringToJavaString("\xED\xA0\x80!")), u"\uFFFD!");
  EXPECT_EQ(unitsOf(platformStringToJavaString("\xC0\xAF")), u"\uFFFD\uFFFD");
  EXPECT_EQ(platformStringToJavaString(nullptr)->length(), 0);
}

TEST(TextConversionTest, RangeOfAPlatformTextIsChecked) {
  const std::string_view text = "ab\xC3\xA9" "cd";  // four unitsOf: a b e-acute c d
  // Start and length count decoded characters, not bytes: (1, 3) yields b, é and c, though é takes
  // two bytes, and start 5 with length 0 is the empty end.
  EXPECT_EQ(unitsOf(platformStringRangeToJavaString(text, 1, 3)), u"b\u00E9c");
  EXPECT_EQ(unitsOf(platformStringRangeToJavaString(text, 5, 0)), u"");
  struct Range {
    jint start, length;
  };
  // Rejected: negative start or length, a start past the end, a range reaching past the fifth
  // character, and 1 + INT32_MAX, which overflows a jint.
  for (Range r : {Range{-1, 1}, Range{0, -1}, Range{6, 0}, Range{3, 3}, Range{1, INT32_MAX}}) {
    EXPECT_THROW(platformStringRangeToJavaString(text, r.start, r.length),
                 java_lang_IndexOutOfBoundsException__ref)
        << r.start << ", " << r.length;
  }
}

TEST(TextConversionTest, ByteStringsWidenOneToOne) {
  // Each byte becomes the unit of the same value; a null pointer gives an empty string.
  EXPECT_EQ(unitsOf(cStringToJavaString("A\xE9\xFF")), u"A\u00E9\u00FF");
  EXPECT_EQ(cStringToJavaString(nullptr)->length(), 0);
}

TEST(NativeLogTest, WritesOnePrefixedLineToStandardError) {
  testing::internal::CaptureStderr();
  // Each call writes "[platform] ", the text as UTF-8 and a newline, whether it is given a string
  // object or C text.
  nativeLog(jstr(u"started \u00E9"));
  nativeLog("second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[platform] started \xC3\xA9\n[platform] second\n");
}

}  // namespace
