// The relay as a separate process between two test sessions, as two-process tests use
// it: paced frames, faults on, every message through exactly once and in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/support/FrameGate.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include "tests/support/net/PairSession.h"
#include "tests/support/net/ServiceProcess.h"

namespace {

constexpr jint kMessages = 300;

// Numbered messages both ways, kept about a packet ahead of what each side has sent on:
// one frame of them, then a millisecond's pause.
struct Traffic {
  ovix_test::PairSession* sides[2];
  jint sent[2] = {0, 0}, received[2] = {0, 0};
  bool inOrder = true;

  void frame() {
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
};

TEST(RelayProcessTest, ForwardsBetweenTwoSessionsWithFaults) {
  ovix_test::RelayProcess relay({"--seed", "4", "--drop", "0.2", "--duplicate", "0.1",
                                 "--truncate", "0.02", "--delay", "4", "--tick-ms", "1"});
  ASSERT_TRUE(relay.started());
  ovix_test::SessionPair pair;
  pair.connectVia(relay.portA(), relay.portB());
  pair.start();

  Traffic traffic{{&pair.a, &pair.b}};
  const jint (&received)[2] = traffic.received;
  const bool& inOrder = traffic.inOrder;
  // Frames about a millisecond apart, ten seconds at most.
  for (int frame = 0; frame < 10000 && (received[0] < kMessages || received[1] < kMessages);
       ++frame) {
    traffic.frame();
  }
  const std::string counts = relay.stop();
  EXPECT_EQ(received[0], kMessages);
  EXPECT_EQ(received[1], kMessages);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(pair.a.connection->isOpen);
  EXPECT_TRUE(pair.b.connection->isOpen);
  EXPECT_NE(counts.find("dropped"), std::string::npos) << counts;
}

// The relay given the players' frame gate, stopped for longer than the link's silence
// in their frames (180 frames of about a millisecond here) as a machine running other
// work may stop it: the players wait for it, and every message still arrives in order
// with both connections open.
TEST(RelayProcessTest, PlayersWaitForAStoppedRelayThatServesTheirFrames) {
  using Clock = std::chrono::steady_clock;
  ovix_test::TempDir gateFolder;
  ovix_test::RelayProcess relay({"--seed", "6", "--drop", "0.2", "--max-drop-run", "2", "--delay", "4",
                                 "--tick-ms", "1", "--pair", gateFolder.file("gate")});
  ASSERT_TRUE(relay.started());
  ovix_test::FrameGate gate;
  std::string error;
  ASSERT_TRUE(gate.open(gateFolder.file("gate"), error)) << error;
  ovix_test::SessionPair pair;
  pair.connectVia(relay.portA(), relay.portB());
  pair.start();
  gate.start();

  // The relay is held up at the 20th frame, amid the messages, and let go a second
  // later, whether or not the frames wait for it.
  constexpr auto kHeld = std::chrono::seconds(1);
  bool held = false, letGo = false;
  Clock::time_point heldAt;
  const auto letGoWhenDue = [&] {
    if (held && !letGo && Clock::now() - heldAt >= kHeld) {
      relay.signal(SIGCONT);
      letGo = true;
    }
  };
  const auto deadline = Clock::now() + ovix_test::kHangGuard;
  int64_t longestWait = 0;
  Traffic traffic{{&pair.a, &pair.b}};
  const jint (&received)[2] = traffic.received;
  const bool& inOrder = traffic.inOrder;
  for (int frame = 0; frame < 10000 && (received[0] < kMessages || received[1] < kMessages || !letGo);
       ++frame) {
    if (frame == 20) {
      relay.signal(SIGSTOP);
      held = true;
      heldAt = Clock::now();
    }
    letGoWhenDue();
    longestWait = std::max(longestWait, gate.beforeFrame([&] {
      letGoWhenDue();
      return Clock::now() > deadline;
    }));
    traffic.frame();
  }
  ASSERT_TRUE(letGo) << "the relay was held up and let go";
  relay.stop();
  EXPECT_GE(longestWait, 900) << "the frames waited for the relay";
  EXPECT_EQ(received[0], kMessages);
  EXPECT_EQ(received[1], kMessages);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(pair.a.connection->isOpen);
  EXPECT_TRUE(pair.b.connection->isOpen);
}

}  // namespace
