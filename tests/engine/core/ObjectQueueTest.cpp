/*
 * Checks ovix_ObjectQueue, a ring of slots read at head and written at tail, through its public
 * slots, head and tail fields. The tests cover growth after 16 adds, order kept when growth meets
 * a wrapped ring, and the empty and null cases. box and unbox wrap test numbers in
 * java_lang_Integer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ObjectQueue.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"

namespace {

java_lang_Object__ref box(jint i) { return make<java_lang_Integer>(i); }
jint unbox(const java_lang_Object__ref& o) {
  return static_cast<java_lang_Integer*>(o.get())->intValue();
}

TEST(ObjectQueue, SixteenAddsDoubleTheRingAndKeepTheOrder) {
  ovix_ObjectQueue__ref q = make<ovix_ObjectQueue>();
  for (jint i = 0; i < 16; ++i) q->addLast(box(i));
  EXPECT_EQ(q->slots->length, 32);
  EXPECT_EQ(q->head, 0);
  EXPECT_EQ(q->tail, 16);
  for (jint i = 0; i < 16; ++i) EXPECT_EQ(unbox(q->pollFirst()), i);
  EXPECT_TRUE(q->isEmpty());
}

TEST(ObjectQueue, DoublingAWrappedRingKeepsFirstInFirstOut) {
  ovix_ObjectQueue__ref q = make<ovix_ObjectQueue>();
  // Ten adds and ten polls leave the ring empty with head at 10, so the next 20 adds wrap past the
  // end before the ring grows.
  for (jint i = 0; i < 10; ++i) q->addLast(box(-1));
  for (jint i = 0; i < 10; ++i) q->pollFirst();
  ASSERT_EQ(q->head, 10);
  for (jint i = 0; i < 20; ++i) q->addLast(box(i));
  EXPECT_EQ(q->slots->length, 32);
  std::vector<jint> out;
  while (!q->isEmpty()) out.push_back(unbox(q->pollFirst()));
  ASSERT_EQ(out.size(), 20u);
  for (jint i = 0; i < 20; ++i) EXPECT_EQ(out[i], i);
}

TEST(ObjectQueue, PollOfAnEmptyQueueAndAddOfNullChangeNothing) {
  ovix_ObjectQueue__ref q = make<ovix_ObjectQueue>();
  EXPECT_EQ(q->pollFirst(), nullptr);
  EXPECT_EQ(q->head, 0);
  // addLast refuses null with a RuntimeException and leaves tail at 0.
  EXPECT_THROW(q->addLast(nullptr), java_lang_RuntimeException__ref);
  EXPECT_TRUE(q->isEmpty());
  EXPECT_EQ(q->tail, 0);
}

}  // namespace
