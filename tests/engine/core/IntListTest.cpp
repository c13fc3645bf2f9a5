/*
 * Tests ovix_IntList's aggregates and growth. average is sum divided by size, truncated toward
 * zero: 1/3 gives 0 and -15/2 gives -7. sum wraps in 32 bits, so {INT_MAX, 1} sums to INT_MIN and
 * averages to INT_MIN/2.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "engine/core/IntList.h"

namespace {

ovix_IntList__ref listOf(std::initializer_list<jint> values) {
  ovix_IntList__ref list = make<ovix_IntList>();
  for (jint v : values) list->add(v);
  return list;
}

TEST(IntList, Aggregates) {
  struct Case {
    std::initializer_list<jint> values;
    jint max, min, sum, average;
  };
  const Case cases[] = {
      {{3, -7, 5}, 5, -7, 1, 0},
      {{7, 8}, 8, 7, 15, 7},
      {{-7, -8}, -7, -8, -15, -7},
      {{INT_MAX, 1}, INT_MAX, 1, INT_MIN, INT_MIN / 2},  // the sum wraps
  };
  for (const Case& c : cases) {
    ovix_IntList__ref list = listOf(c.values);
    EXPECT_EQ(list->max(), c.max);
    EXPECT_EQ(list->min(), c.min);
    EXPECT_EQ(list->sum(), c.sum);
    EXPECT_EQ(list->average(), c.average);
  }
}

TEST(IntList, EmptyListSumsAndAveragesToZero) {
  ovix_IntList__ref list = make<ovix_IntList>();
  EXPECT_EQ(list->sum(), 0);
  EXPECT_EQ(list->average(), 0);
  list->add(9);
  list->clear();
  EXPECT_EQ(list->size(), 0);
  EXPECT_EQ(list->max(), 9);  // the first slot's old value, as the list leaves it
}

TEST(IntList, GrowsLikeTheObjectList) {
  ovix_IntList__ref list = make<ovix_IntList>();
  // Sixteen adds leave a 34-slot array with the values in order.
  for (jint i = 0; i < 16; ++i) list->add(i);
  EXPECT_EQ(list->values->length, 34);
  for (jint i = 0; i < 16; ++i) EXPECT_EQ(list->values->data[i], i);
  // An initial capacity of 0 still accepts an add.
  ovix_IntList__ref tiny = make<ovix_IntList>(0);
  tiny->add(5);
  EXPECT_EQ(tiny->max(), 5);
}

}  // namespace
