/*
 * Checks the StringBuffer: null appends the text "null", capacity grows to the larger of twice
 * plus two and what an append needs, an empty append changes nothing, appends return the buffer so
 * they chain, setCharAt checks the index against the length and not the capacity, toString copies,
 * and a negative capacity counts as zero. text reads a buffer's contents through toString.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"

namespace {

std::u16string text(const java_lang_StringBuffer__ref& b) {
  return std::u16string(b->toString()->view());
}

TEST(StringBufferTest, AppendingNullAppendsTheNullText) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(0);
  b->append(nullptr);
  EXPECT_EQ(javaStringToPlatformString(b->toString()), "null");
  EXPECT_EQ(b->length(), 4);
}

TEST(StringBufferTest, GrowthDoublesPlusTwoUnlessOneAppendNeedsMore) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(0);
  EXPECT_EQ(b->capacity(), 0);
  std::vector<jint> capacities;
  // Only changes of capacity are recorded: from 0, character 1 needs 1 and 0 * 2 + 2 = 2;
  // character 3 gives 2 * 2 + 2 = 6; then 14 at character 7 and 30 at character 15.
  for (int i = 0; i < 15; ++i) {
    b->appendChar(static_cast<jchar>(u'a' + i));
    if (capacities.empty() || capacities.back() != b->capacity()) {
      capacities.push_back(b->capacity());
    }
  }
  EXPECT_EQ(capacities, (std::vector<jint>{2, 6, 14, 30}));
  EXPECT_EQ(text(b), u"abcdefghijklmno");

  java_lang_StringBuffer__ref c = make<java_lang_StringBuffer>(4);
  c->append(jstr(u"abc"));
  c->append(jstr(u"defghi"));  // needs 9, doubling gives 10
  EXPECT_EQ(c->capacity(), 10);
  c->append(jstr(u"0123456789012345678901234"));  // needs 34, doubling gives 22
  // Here 10 * 2 + 2 = 22 is short of the 34 needed, so the capacity becomes exactly 34.
  EXPECT_EQ(c->capacity(), 34);
  EXPECT_EQ(text(c), u"abcdefghi0123456789012345678901234");
}

TEST(StringBufferTest, EmptyAppendChangesNothingAndAppendsChain) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(0);
  // Appending nothing allocates nothing: capacity stays 0.
  b->append(jstr(u""));
  EXPECT_EQ(b->capacity(), 0);
  // substring(1, 3) of "xa:b" is "a:"; each append returns the buffer, so the calls chain.
  b->append(jstr(u"xa:b")->substring(1, 3))->appendChar(u'!')->append(jstr(u"?"));
  EXPECT_EQ(text(b), u"a:!?");
}

TEST(StringBufferTest, SetCharAtChecksTheIndexAgainstTheCount) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(16);
  b->append(jstr(u"abc"));
  b->setCharAt(2, u'z');
  EXPECT_EQ(text(b), u"abz");
  EXPECT_EQ(b->charAt(0), u'a');
  // Capacity is 16 but only three characters are held, so index 3 is rejected; failed calls leave
  // the contents as they were.
  EXPECT_THROW(b->setCharAt(3, u'x'), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(b->setCharAt(-1, u'x'), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(text(b), u"abz");
}

TEST(StringBufferTest, ToStringIsACopyThatLaterChangesLeaveAlone) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(8);
  b->append(jstr(u"abc"));
  java_lang_String__ref s = b->toString();
  b->append(jstr(u"def"));
  b->setCharAt(0, u'X');
  EXPECT_EQ(std::u16string(s->view()), u"abc");
  // The string owns its own array, so later edits to the buffer do not reach it.
  EXPECT_NE(s->value, b->value);
}

TEST(StringBufferTest, NegativeCapacityIsTakenAsZero) {
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(-5);
  EXPECT_EQ(b->capacity(), 0);
  b->appendChar(u'a');
  // Growth starts as from zero: 0 * 2 + 2 = 2.
  EXPECT_EQ(b->capacity(), 2);
  EXPECT_EQ(text(b), u"a");
}

}  // namespace
