// Standard UTF-8 as web services send it: every scalar value read back, what modified
// UTF-8 writes read as it was, and each ill-formed part replaced on its own.
#include "engine/core/StandardUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/String.h"

namespace {

// A null result from decode becomes the text <null>, so a null fails the comparison instead of
// being dereferenced.
std::u16string decoded(const std::string& bytes) {
  java_lang_String__ref s =
      standard_utf8::decode(reinterpret_cast<const jbyte*>(bytes.data()), static_cast<jint>(bytes.size()));
  return s ? std::u16string(s->view()) : u"<null>";
}

// The test's own encoder of one scalar value.
void appendUtf8(std::string& out, char32_t c) {
  // Picks 1 to 4 bytes by range. For example, U+00E9 becomes 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TEST(StandardUtf8Test, EveryScalarValueReadsBack) {
  std::string bytes;
  std::u16string expected;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogate code points are skipped because they are not scalar values.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    appendUtf8(bytes, c);
    if (c < 0x10000) {
      expected += static_cast<char16_t>(c);
    } else {
      // Above U+FFFF the expected text is a surrogate pair. For U+1F600 the offset 0xF600 splits
      // into D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
      expected += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      expected += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  // EXPECT_TRUE reports only pass or fail, not two strings of over a million units each.
  EXPECT_TRUE(decoded(bytes) == expected);
  EXPECT_EQ(decoded(""), u"");
}

TEST(StandardUtf8Test, EachIllFormedPartBecomesOneReplacement) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  // Modified UTF-8's two-byte U+0000 and its three-byte surrogates read as they were written. An
  // overlong, out-of-range or never-leading sequence yields one replacement per byte, while a
  // truncated sequence yields one for its whole prefix. A byte that breaks a sequence is kept and
  // read afresh, as with C3 28 giving a replacement and then (.
  const Case cases[] = {
      {"modified UTF-8's U+0000", "a\xC0\x80z", std::u16string(u"a\0z", 3)},
      {"a surrogate pair in three bytes each", "\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},
      {"a lone surrogate in three bytes", "\xED\xA0\x80!", u"\xD800!"},
      {"a byte that is not a continuation", "\xC3\x28", u"\uFFFD("},
      {"a continuation without a lead", "a\x80z", u"a\uFFFDz"},
      {"overlong U+002F in two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong in two bytes from C1", "\xC1\xBF", u"\uFFFD\uFFFD"},
      {"overlong in three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong in four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that never lead", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD"},
      {"three bytes cut to two, then text", "\xE6\x9D" "ab", u"\uFFFDab"},
      {"four bytes cut to three at the end", "x\xF0\x9F\x98", u"x\uFFFD"},
      {"a lead at the very end", "x\xC3", u"x\uFFFD"},
      {"good around bad", "\xF0\x9F\x98\x80\xC3\x28\xC3\xA9", u"\U0001F600\uFFFD(\u00e9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoded(c.bytes), c.text) << c.what;
  }
}

}  // namespace
