/*
 * Tests ovix_HandleTable, which hands out int handles for stored objects. Handles start at 2, and
 * freed handles are stacked so that the last one freed comes back first. The next, prev,
 * freeIndices and objects arrays grow together by doubling. toArray copies objects in list order,
 * where a reused handle joins at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HandleTable.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"

namespace {

java_lang_Object__ref box(jint i) { return make<java_lang_Integer>(i); }

// Unboxes the table's contents in list order via toArray.
std::vector<jint> contents(const ovix_HandleTable__ref& t) {
  java_lang_Object__array__ref dst = newObjectArray(t->size());
  t->toArray(dst, 0, t->size());
  std::vector<jint> out;
  for (jint i = 0; i < dst->length; ++i) {
    out.push_back(static_cast<java_lang_Integer*>(dst->data[i].get())->intValue());
  }
  return out;
}

TEST(HandleTable, HandsOutFromTwoAndReusesTheLastFreedFirst) {
  // A requested size of 4 still yields capacity 16.
  ovix_HandleTable__ref t = make<ovix_HandleTable>(4);
  EXPECT_EQ(t->capacity(), 16);
  EXPECT_EQ(t->add(box(2)), 2);
  EXPECT_EQ(t->add(box(3)), 3);
  EXPECT_EQ(t->add(box(4)), 4);
  java_lang_Object__ref removed = t->remove(3);
  EXPECT_EQ(static_cast<java_lang_Integer*>(removed.get())->intValue(), 3);
  // Handle 3 is reused, and its object joins the end of the order: 2, 4, 30.
  EXPECT_EQ(t->add(box(30)), 3);
  EXPECT_EQ(contents(t), (std::vector<jint>{2, 4, 30}));
  EXPECT_EQ(t->size(), 3);
}

TEST(HandleTable, FifteenthAddGrowsEveryArrayTo32) {
  ovix_HandleTable__ref t = make<ovix_HandleTable>(16);
  // Handles 2 to 15 fill the 16 slots, since 0 and 1 are never handed out, so the fifteenth add
  // doubles every array and gets 16.
  for (jint i = 0; i < 14; ++i) t->add(box(i));
  EXPECT_EQ(t->capacity(), 16);
  EXPECT_EQ(t->add(box(14)), 16);
  EXPECT_EQ(t->next->length, 32);
  EXPECT_EQ(t->prev->length, 32);
  EXPECT_EQ(t->freeIndices->length, 32);
  EXPECT_EQ(t->objects->length, 32);
  std::vector<jint> expected;
  for (jint i = 0; i < 15; ++i) expected.push_back(i);
  EXPECT_EQ(contents(t), expected);
}

TEST(HandleTable, ClearFreesInListOrderSoTheLastHandleComesBackFirst) {
  ovix_HandleTable__ref t = make<ovix_HandleTable>(16);
  java_lang_Object__ref shared = box(0);
  t->add(shared);
  t->add(shared);
  t->add(shared);
  t->remove(2);
  t->add(shared);  // list order: 3, 4, 2
  // clear drops each table reference, so refCount falls back to the one held by shared. It frees
  // 3, 4, 2 in that order, so the adds below return 2, 4, 3.
  t->clear();
  EXPECT_EQ(shared->refCount, 1u);
  EXPECT_EQ(t->size(), 0);
  EXPECT_EQ(t->add(box(1)), 2);
  EXPECT_EQ(t->add(box(1)), 4);
  EXPECT_EQ(t->add(box(1)), 3);
}

TEST(HandleTable, RemovingAHandleThatIsNotStoredThrowsAndChangesNothing) {
  ovix_HandleTable__ref t = make<ovix_HandleTable>(16);
  t->add(box(2));
  t->add(box(3));
  t->add(box(4));
  t->remove(3);
  // Freed 3, reserved 0 and 1, never-used 5, a negative handle and one at capacity all throw.
  for (jint bad : {3, 0, 1, 5, -1, 16}) {
    EXPECT_THROW(t->remove(bad), java_lang_IndexOutOfBoundsException__ref) << bad;
  }
  t->clear();
  EXPECT_THROW(t->remove(2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(t->size(), 0);
  // The throws left the free stack intact: it holds 3, then clear pushes 2 and 4, so 4 is on top.
  EXPECT_EQ(t->add(box(9)), 4);
}

TEST(HandleTable, ToArrayCopiesAtMostTheStoredObjects) {
  ovix_HandleTable__ref t = make<ovix_HandleTable>(16);
  t->add(box(7));
  java_lang_Object__array__ref dst = newObjectArray(3);
  // Asked for 5 from offset 1, toArray copies only the one stored object. Offset 3 with count 1
  // passes the end of a 3-slot array and throws.
  t->toArray(dst, 1, 5);
  EXPECT_EQ(dst->data[0], nullptr);
  EXPECT_NE(dst->data[1], nullptr);
  EXPECT_EQ(dst->data[2], nullptr);
  EXPECT_THROW(t->toArray(dst, 3, 1), java_lang_IndexOutOfBoundsException__ref);
}

}  // namespace
