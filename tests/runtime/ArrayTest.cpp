/*
 * These tests cover the runtime's arrays and its array copies. A length of zero or less allocates
 * no storage but keeps the length as given. New arrays start zero-filled or null-filled and hold
 * one reference count. A reference array releases its elements from last to first when it dies.
 * Copies within a single array behave as if made through a temporary, and reference copies keep
 * every element's count right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "tests/runtime/Probe.h"

namespace {

using namespace std::literals;
using ovix_test::deathLog;
using ovix_test::Probe;
using ovix_test::Probe__array;

// Works for any array reference with a length and a data field.
template <class Ref>
void expectNoStorage(const Ref& a, jint n) {
  EXPECT_EQ(a->length, n);
  EXPECT_EQ(a->data, nullptr);
}

TEST(ArrayTest, LengthOfZeroOrLessGivesNoStorageAndKeepsTheLength) {
  for (jint n : {0, -1, -7}) {
    // Even -7 is stored as the length.
    expectNoStorage(newCharArray(n), n);
    expectNoStorage(newByteArray(n), n);
    expectNoStorage(newShortArray(n), n);
    expectNoStorage(newIntArray(n), n);
    expectNoStorage(newLongArray(n), n);
    expectNoStorage(newFloatArray(n), n);
    expectNoStorage(newStringArray(n), n);
  }
}

TEST(ArrayTest, NewArraysAreZeroedAndHoldOneCount) {
  int__array__ref ints = newIntArray(64);
  long__array__ref longs = newLongArray(17);
  float__array__ref floats = newFloatArray(9);
  java_lang_String__array__ref strings = newStringArray(5);
  // The caller's reference is the array's only count.
  EXPECT_EQ(ints->refCount, 1u);
  for (jint i = 0; i < ints->length; ++i) EXPECT_EQ(ints->data[i], 0);
  for (jint i = 0; i < longs->length; ++i) EXPECT_EQ(longs->data[i], 0);
  for (jint i = 0; i < floats->length; ++i) EXPECT_EQ(floats->data[i], 0.0f);
  for (jint i = 0; i < strings->length; ++i) EXPECT_TRUE(strings->data[i].isNull());
}

TEST(ArrayTest, ReferenceArrayReleasesItsElementsLastToFirst) {
  deathLog().clear();
  {
    Probe__array::ref a = make<Probe__array>(4);
    a->data[0] = make<Probe>("0");
    a->data[1] = make<Probe>("1");
    a->data[3] = make<Probe>("3");  // a null element in between is skipped
  }
  // deathLog records "~" plus a probe's label as each probe dies; empty slot 2 adds nothing, and
  // the order runs from the highest index down.
  EXPECT_EQ(deathLog(), (std::vector<std::string>{"~3", "~1", "~0"}));
}

TEST(ArrayTest, StringHeldOnlyByAnArrayDiesWithIt) {
  java_lang_String__ref kept = jstr(u"kept");
  {
    java_lang_String__array__ref a = newStringArray(3);
    a->data[0] = jstr(u"only here");  // leak detection fails the run if it survives
    a->data[1] = kept;
    a->data[2] = kept;
    // One count is held by the local and one by each of the two slots.
    EXPECT_EQ(kept->refCount, 3u);
  }
  EXPECT_EQ(kept->refCount, 1u);
}

TEST(ArrayTest, OverlappingCopiesMatchACopyThroughATemporary) {
  const jchar source[] = u"abcdefgh";
  // Example: copying 5 from 0 to 2 in "abcdefgh" must give "ab" + "abcde" + "h" = "ababcdeh"; a
  // front-to-back copy would overwrite the source before reading it.
  for (auto [from, to] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{1, 1}}) {
    char__array__ref a = newCharArray(8);
    for (jint i = 0; i < 8; ++i) a->data[i] = source[i];
    std::u16string expected(source, 8);
    std::u16string temporary = expected.substr(static_cast<size_t>(from), 5);
    expected.replace(static_cast<size_t>(to), 5, temporary);
    arraycopyChars(a, from, a, to, 5);
    EXPECT_EQ(std::u16string(a->data, 8), expected) << from << " -> " << to;
  }

  int__array__ref ints = newIntArray(5);
  for (jint i = 0; i < 5; ++i) ints->data[i] = i + 1;
  arraycopyInts(ints, 0, ints, 1, 4);
  // Copied one element at a time from the front, {1, 2, 3, 4, 5} would become all ones.
  EXPECT_EQ(std::vector<jint>(ints->data, ints->data + 5), (std::vector<jint>{1, 1, 2, 3, 4}));

  byte__array__ref bytes = newByteArray(4);
  for (jint i = 0; i < 4; ++i) bytes->data[i] = static_cast<jbyte>(i + 1);
  arraycopyBytes(bytes, 1, bytes, 0, 3);
  EXPECT_EQ(std::vector<jbyte>(bytes->data, bytes->data + 4), (std::vector<jbyte>{2, 3, 4, 4}));

  float__array__ref floats = newFloatArray(2);
  floats->data[0] = 1.5f;
  // arraycopyInts also takes a float array, and the value arrives unchanged.
  arraycopyInts(floats, 0, floats, 1, 1);
  EXPECT_EQ(floats->data[1], 1.5f);

  java_lang_StringBuffer__ref buffer = make<java_lang_StringBuffer>(4);
  // Units 1 and 2 of "xyz" go to buffer positions 2 and 3, and positions 0 and 1 stay zero.
  arraycopyCharsToBuffer(jstr(u"xyz")->toCharArray(), 1, buffer, 2, 2);
  EXPECT_EQ(std::u16string(buffer->value->data, 4), u"\0\0yz"sv);
}

TEST(ArrayTest, ReferenceCopyWithinOneArrayCountsEachReference) {
  java_lang_String__ref a = jstr(u"a"), b = jstr(u"b"), c = jstr(u"c");
  java_lang_String__array__ref arr = newStringArray(4);
  arr->data[0] = a;
  arr->data[1] = b;
  arr->data[2] = c;

  java_lang_System::arraycopy(arr, 0, arr, 1, 3);
  EXPECT_EQ(arr->data[0], a);
  EXPECT_EQ(arr->data[1], a);
  EXPECT_EQ(arr->data[2], b);
  EXPECT_EQ(arr->data[3], c);
  // a is held by the local plus slots 0 and 1; b and c are each held by the local plus one slot.
  EXPECT_EQ(a->refCount, 3u);
  EXPECT_EQ(b->refCount, 2u);
  EXPECT_EQ(c->refCount, 2u);

  java_lang_System::arraycopy(arr, 1, arr, 0, 3);  // forwards when moving down
  EXPECT_EQ(arr->data[0], a);
  EXPECT_EQ(arr->data[1], b);
  EXPECT_EQ(arr->data[2], c);
  EXPECT_EQ(arr->data[3], c);

  java_lang_String__array__ref other = newStringArray(2);
  java_lang_System::arraycopy(arr, 2, other, 0, 2);
  EXPECT_EQ(other->data[0], c);
  // c is now held by the local, slots 2 and 3 of arr, and both slots of other.
  EXPECT_EQ(c->refCount, 5u);
}

}  // namespace
