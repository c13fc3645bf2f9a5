/*
 * Checks ovix_ObjectList, an array-backed list of references: its growth steps, identity search,
 * the bounds rules of get, the release of elements on clear, and bulk appends. Each test makes its
 * own list with make, at the default capacity of 16 or at a given one, and reads the backing array
 * through the public items field.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectList.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

// The array grows on the add that fills it, to twice its length plus two. The 16th add turns 16
// into 34, and the 34th add turns 34 into 70.
TEST(ObjectList, GrowsBeforeItFillsTo34Then70) {
  ovix_ObjectList__ref list = make<ovix_ObjectList>();
  EXPECT_EQ(list->items->length, 16);
  for (int i = 0; i < 15; ++i) list->add(nullptr);
  EXPECT_EQ(list->items->length, 16);
  list->add(nullptr);  // the 16th
  EXPECT_EQ(list->items->length, 34);
  for (int i = 16; i < 34; ++i) list->add(nullptr);
  EXPECT_EQ(list->items->length, 70);
  EXPECT_EQ(list->size(), 34);
}

TEST(ObjectList, KeepsOrderAndSearchesByIdentity) {
  // A capacity of 2 is smaller than the four adds, so order and search are checked after a growth.
  ovix_ObjectList__ref list = make<ovix_ObjectList>(2);
  // alsoA holds the same text as a but is a separate object, which an identity search must not
  // match.
  java_lang_String__ref a = jstr(u"a"), b = jstr(u"b"), alsoA = jstr(u"a");
  list->add(a);
  list->add(b);
  list->add(a);
  list->add(nullptr);
  EXPECT_EQ(list->indexOf(a), 0);  // the first of two
  EXPECT_EQ(list->indexOf(b), 1);
  EXPECT_EQ(list->indexOf(alsoA), -1);  // equal but distinct
  EXPECT_FALSE(list->contains(alsoA));
  EXPECT_EQ(list->indexOf(nullptr), 3);
  EXPECT_EQ(list->getLast(), nullptr);
  EXPECT_EQ(list->get(1), b);
}

TEST(ObjectList, GetInsideTheArrayPastTheCountIsNullAndOutsideThrows) {
  ovix_ObjectList__ref list = make<ovix_ObjectList>();
  list->add(jstr(u"x"));
  // Indexes 1 and 15 lie inside the 16-slot array but past the count of one, so get returns the
  // empty slot instead of throwing. Indexes 16 and -1 lie outside the array.
  EXPECT_EQ(list->get(1), nullptr);
  EXPECT_EQ(list->get(15), nullptr);
  EXPECT_THROW(list->get(16), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(list->get(-1), java_lang_IndexOutOfBoundsException__ref);
  // With capacity 0 and nothing added, there is no last element to read.
  ovix_ObjectList__ref empty = make<ovix_ObjectList>(0);
  EXPECT_THROW(empty->getLast(), java_lang_IndexOutOfBoundsException__ref);
}

TEST(ObjectList, ClearReleasesTheElementsButKeepsTheLargerArray) {
  ovix_ObjectList__ref list = make<ovix_ObjectList>();
  java_lang_String__ref s = jstr(u"held");
  for (int i = 0; i < 20; ++i) list->add(s);
  // One count comes from s itself and one from each of the 20 list slots.
  EXPECT_EQ(s->refCount, 21u);
  list->clear();
  EXPECT_EQ(s->refCount, 1u);
  EXPECT_TRUE(list->isEmpty());
  // clear resets the count but keeps the growth made at the 16th add.
  EXPECT_EQ(list->items->length, 34);
  EXPECT_EQ(list->get(0), nullptr);
}

TEST(ObjectList, AddAllAppendsInOrderAndChecksTheSourceRange) {
  ovix_ObjectList__ref list = make<ovix_ObjectList>(1);
  java_lang_Object__array__ref a = newObjectArray(3);
  for (int i = 0; i < 3; ++i) a->data[i] = jstr(i == 0 ? u"0" : i == 1 ? u"1" : u"2");
  // Appends a[1] and a[2]: the arguments are a start index and a count.
  list->addAllArray(a, 1, 2);
  list->addAll(list);  // appends its own two elements
  // Exactly four means addAll read its own size of two before it began appending.
  ASSERT_EQ(list->size(), 4);
  EXPECT_EQ(list->get(0), a->data[1]);
  EXPECT_EQ(list->get(1), a->data[2]);
  EXPECT_EQ(list->get(2), a->data[1]);
  EXPECT_EQ(list->get(3), a->data[2]);
  // Start 2 with count 2 runs past the three-element array, and a negative start is refused.
  // Neither call appends anything, as the final size of 4 shows.
  EXPECT_THROW(list->addAllArray(a, 2, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(list->addAllArray(a, -1, 1), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(list->size(), 4);
}

}  // namespace
