// The relay as a separate process between two test sessions, as two-process tests use
// it: paced frames, faults on, every message through exactly once and in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/net/PairSession.h"
#include "tests/support/net/ServiceProcess.h"

namespace {

constexpr jint kMessages = 300;

TEST(RelayProcessTest, ForwardsBetweenTwoSessionsWithFaults) {
  ovix_test::RelayProcess relay({"--seed", "4", "--drop", "0.2", "--duplicate", "0.1",
                                 "--truncate", "0.02", "--delay", "4", "--tick-ms", "1"});
  ASSERT_TRUE(relay.started());
  ovix_test::SessionPair pair;
  pair.connectVia(relay.portA(), relay.portB());
  pair.start();

  jint sent[2] = {0, 0}, received[2] = {0, 0};
  bool inOrder = true;
  ovix_test::PairSession* sides[2] = {&pair.a, &pair.b};
  // Frames about a millisecond apart, ten seconds at most.
  for (int frame = 0; frame < 10000 && (received[0] < kMessages || received[1] < kMessages);
       ++frame) {
    for (int d = 0; d < 2; ++d) {
      ovix_net_Peer& from = *sides[d]->peer;
      while (sent[d] < kMessages && sides[d]->connection->pendingBytes < 1500) {
        ovix_PacketBuffer__ref b = from.getSendBuffer();
        b->clear();
        b->putInt(sent[d]++);
        b->flip();
        from.send(b);
      }
    }
    ovix_test::runFrame();
    for (int d = 0; d < 2; ++d) {
      while (ovix_PacketBuffer__ref m = sides[1 - d]->peer->takeMessage()) {
        inOrder = inOrder && m->getInt() == received[d];
        ++received[d];
      }
    }
    usleep(1000);
  }
  const std::string counts = relay.stop();
  EXPECT_EQ(received[0], kMessages);
  EXPECT_EQ(received[1], kMessages);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(pair.a.connection->isOpen);
  EXPECT_TRUE(pair.b.connection->isOpen);
  EXPECT_NE(counts.find("dropped"), std::string::npos) << counts;
}

}  // namespace
