// The peer's message ring: room rules at the full mark, empty records, refusals that
// change nothing, and first-in first-out order through many turns of the ring.
#include "engine/net/MessageQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "engine/net/PacketBuffer.h"
#include "tests/support/net/NetTestSupport.h"

namespace {

ovix_PacketBuffer__ref message(jint n, jint fill) {
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(n);
  for (jint i = 0; i < n; ++i) b->put(fill + i);
  b->flip();
  return b;
}

using ovix_test::Bytes;
using ovix_test::remainingBytes;

TEST(MessageQueueTest, SixteenFullRecordsFillTheRingAndOneTakenMakesRoomForOne) {
  ovix_net_MessageQueue__ref q = make<ovix_net_MessageQueue>(4096);
  for (jint i = 0; i < 16; ++i) ASSERT_TRUE(q->put(message(255, i))) << i;
  EXPECT_EQ(q->tail, 0);  // the 16th ends at 4096 and wraps onto the head
  EXPECT_EQ(q->head, 0);

  // Full: refused, and nothing changes.
  const Bytes before = ovix_test::bytesOf(q->data);
  EXPECT_FALSE(q->put(message(255, 99)));
  EXPECT_FALSE(q->put(message(0, 0)));
  EXPECT_EQ(q->count, 16);
  EXPECT_EQ(ovix_test::bytesOf(q->data), before);

  ovix_PacketBuffer__ref view = make<ovix_PacketBuffer>();
  ASSERT_TRUE(q->take(view));
  EXPECT_EQ(q->head, 256);
  EXPECT_TRUE(q->put(message(255, 50)));  // tail + n = 255 stays below head = 256
  EXPECT_FALSE(q->put(message(0, 0)));    // full once more
  EXPECT_EQ(q->count, 16);

  // The rest come out in order, the new one last.
  for (jint i = 1; i < 16; ++i) {
    ASSERT_TRUE(q->take(view));
    EXPECT_EQ(view->get(), static_cast<jbyte>(i));
  }
  ASSERT_TRUE(q->take(view));
  EXPECT_EQ(view->get(), 50);
  EXPECT_FALSE(q->take(view));
}

TEST(MessageQueueTest, PeekKeepsTakeRemovesAndAnEmptyRecordHasNoBytes) {
  ovix_net_MessageQueue__ref q = make<ovix_net_MessageQueue>(4096);
  ovix_PacketBuffer__ref view = make<ovix_PacketBuffer>();
  EXPECT_FALSE(q->peek(view));
  EXPECT_FALSE(q->take(view));

  ovix_PacketBuffer__ref source = message(3, 7);
  ASSERT_TRUE(q->put(source));
  EXPECT_EQ(source->position(), 0);  // the caller's buffer is left as it was
  ASSERT_TRUE(q->put(message(0, 0)));
  EXPECT_EQ(q->tail, 4 + 1);

  EXPECT_EQ(q->peek(view).get(), view.get());
  EXPECT_EQ(remainingBytes(*view), (Bytes{7, 8, 9}));
  EXPECT_EQ(q->count, 2);
  ASSERT_TRUE(q->take(view));
  ASSERT_TRUE(q->take(view));
  EXPECT_EQ(view->remaining(), 0);
  EXPECT_EQ(q->count, 0);

  // A record holds at most 255 bytes.
  EXPECT_FALSE(q->put(message(256, 0)));
  EXPECT_EQ(q->count, 0);
}

TEST(MessageQueueTest, KeepsOrderThroughManyTurnsOfTheRing) {
  ovix_net_MessageQueue__ref q = make<ovix_net_MessageQueue>(4096);
  ovix_PacketBuffer__ref view = make<ovix_PacketBuffer>();
  std::deque<Bytes> model;
  std::mt19937 random(5);
  jint next = 0;
  for (int step = 0; step < 20000; ++step) {
    if (random() % 3 != 0) {
      ovix_PacketBuffer__ref m = message(static_cast<jint>(random() % 256), next++);
      if (q->put(m)) model.push_back(remainingBytes(*m));
    } else if (q->take(view)) {
      ASSERT_FALSE(model.empty());
      EXPECT_EQ(remainingBytes(*view), model.front());
      model.pop_front();
    } else {
      EXPECT_TRUE(model.empty());
    }
    ASSERT_EQ(q->count, static_cast<jint>(model.size()));
  }
}

}  // namespace
