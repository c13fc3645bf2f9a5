/*
 * Checks the array helpers: copyOfInts and copyOfObjects make a longer array that keeps the
 * original elements at the front and fills the rest with zero or null, and equalBytes compares
 * byte arrays by null-ness, length and contents.
 */
#include <gtest/gtest.h>

#include "engine/core/ArrayUtil.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

TEST(ArrayUtil, CopiesKeepTheElementsFirstAndPadTheRest) {
  int__array__ref ints = newIntArray(2);
  ints->data[0] = 5;
  ints->data[1] = -6;
  int__array__ref longer = ovix_ArrayUtil::copyOfInts(ints, 4);
  ASSERT_EQ(longer->length, 4);
  EXPECT_EQ(longer->data[0], 5);
  EXPECT_EQ(longer->data[1], -6);
  EXPECT_EQ(longer->data[3], 0);

  java_lang_Object__array__ref objects = newObjectArray(1);
  objects->data[0] = jstr(u"x");
  java_lang_Object__array__ref copy = ovix_ArrayUtil::copyOfObjects(objects, 3);
  EXPECT_EQ(copy->data[0], objects->data[0]);
  // A count of 2 means both arrays hold the one string object, so the copy shares its elements
  // rather than cloning them.
  EXPECT_EQ(objects->data[0]->refCount, 2u);
  EXPECT_EQ(copy->data[2], nullptr);
  EXPECT_THROW(ovix_ArrayUtil::copyOfInts(ints, -1), java_lang_IllegalArgumentException__ref);
}

TEST(ArrayUtil, EqualBytes) {
  byte__array__ref empty1 = newByteArray(0), empty2 = newByteArray(0);
  byte__array__ref a = newByteArray(3), b = newByteArray(3), shorter = newByteArray(2);
  a->data[2] = b->data[2] = -1;
  EXPECT_TRUE(ovix_ArrayUtil::equalBytes(nullptr, nullptr));
  EXPECT_TRUE(ovix_ArrayUtil::equalBytes(a, a));
  EXPECT_TRUE(ovix_ArrayUtil::equalBytes(empty1, empty2));
  // Null equals only null: an empty array and a missing one differ, in either argument order.
  EXPECT_FALSE(ovix_ArrayUtil::equalBytes(nullptr, empty1));
  EXPECT_FALSE(ovix_ArrayUtil::equalBytes(empty1, nullptr));
  EXPECT_TRUE(ovix_ArrayUtil::equalBytes(a, b));
  EXPECT_FALSE(ovix_ArrayUtil::equalBytes(a, shorter));
  b->data[0] = 1;
  EXPECT_FALSE(ovix_ArrayUtil::equalBytes(a, b));
}

}  // namespace
