// Two matched test sessions on loopback: game data through the peers, the two endings
// of a link and their order, restarts from inside a peer event, and a full queue.
#include "engine/net/Peer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/net/MessageQueue.h"
#include "tests/support/net/PairSession.h"

namespace {

using ovix_test::PairSession;
using ovix_test::runFrame;

// Logs the peer's events with the session's state and the peer's flag at the time, and
// runs an action inside the event when one is set.
OVIX_REF(PeerEvents, ovix_EventListener);
struct PeerEvents : ovix_EventListener {
  using ref = PeerEvents__ref;
  struct Seen {
    jint id;
    jint sessionState;
    bool connected;
    ovix_test::Bytes payload;
  };
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    auto* peer = static_cast<ovix_net_Peer*>(source.get());
    Seen s{id, peer->session->state, peer->connected, {}};
    if (id == ovix_net_Peer::kEventMessage && arg) {
      s.payload = ovix_test::remainingBytes(*static_cast<ovix_PacketBuffer*>(arg.get()));
    }
    seen.push_back(s);
    if (action) action(id);
  }
  std::vector<Seen> seen;
  std::function<void(jint)> action;
};

class PeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pair_.start();
    ASSERT_TRUE(pair_.a.peer && pair_.b.peer);
    eventsA_ = make<PeerEvents>();
    eventsB_ = make<PeerEvents>();
    pair_.a.peer->addListener(eventsA_);
    pair_.b.peer->addListener(eventsB_);
  }

  // Sends a message of n bytes, each `fill`, through the peer's own send buffer.
  static void sendFrom(ovix_net_Peer& peer, jint n, jint fill) {
    ovix_PacketBuffer__ref b = peer.getSendBuffer();
    b->clear();
    for (jint i = 0; i < n; ++i) b->put(fill);
    b->flip();
    peer.send(b);
  }

  // Frames until the condition holds, 2000 at most.
  static bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) runFrame();
    return done();
  }

  ovix_test::SessionPair pair_;
  PeerEvents__ref eventsA_;
  PeerEvents__ref eventsB_;
};

TEST_F(PeerTest, GameDataArrivesAsEventAndInTheQueue) {
  EXPECT_EQ(pair_.a.peer->getSide(), 0);
  EXPECT_EQ(pair_.b.peer->getSide(), 1);
  sendFrom(*pair_.a.peer, 3, 0x41);
  sendFrom(*pair_.a.peer, 0, 0);
  ASSERT_TRUE(runUntil([&] { return eventsB_->seen.size() == 2; }));
  EXPECT_EQ(eventsB_->seen[0].id, ovix_net_Peer::kEventMessage);
  EXPECT_EQ(eventsB_->seen[0].payload, (ovix_test::Bytes{0x41, 0x41, 0x41}));

  ovix_net_Peer& b = *pair_.b.peer;
  ovix_PacketBuffer__ref first = b.peekMessage();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->remaining(), 3);
  EXPECT_EQ(b.peekMessage().get(), first.get());  // the same view, the message still queued
  EXPECT_EQ(b.takeMessage()->remaining(), 3);
  ovix_PacketBuffer__ref empty = b.takeMessage();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->remaining(), 0);
  EXPECT_FALSE(b.takeMessage());
  EXPECT_FALSE(b.peekMessage());
}

TEST_F(PeerTest, ADisconnectEndsBothSidesAndTheEventComesAfterIt) {
  for (int i = 0; i < 3; ++i) runFrame();
  pair_.a.peer->disconnect();
  EXPECT_EQ(pair_.a.state, ovix_net_Session::kIdle);
  EXPECT_FALSE(pair_.a.peer->connected);
  EXPECT_TRUE(eventsA_->seen.empty());  // the side that disconnects hears nothing

  ASSERT_TRUE(runUntil([&] { return !eventsB_->seen.empty(); }));
  const PeerEvents::Seen& ending = eventsB_->seen[0];
  EXPECT_EQ(ending.id, ovix_net_Peer::kEventClosed);
  EXPECT_EQ(ending.sessionState, ovix_net_Session::kIdle);
  EXPECT_FALSE(ending.connected);

  // Nothing is sent after the end, and a second disconnect does nothing.
  sendFrom(*pair_.b.peer, 1, 1);
  EXPECT_EQ(pair_.b.connection->pendingCount, 0);
  pair_.b.peer->disconnect();
  EXPECT_EQ(eventsB_->seen.size(), 1u);
}

TEST_F(PeerTest, AStoppedSessionsPeerCanStillDisconnectIt) {
  pair_.a.stop();
  EXPECT_TRUE(pair_.a.peer->connected);
  pair_.a.start(nullptr);  // a new match and a new peer
  ovix_net_Peer__ref old = pair_.a.peer;
  pair_.a.stop();
  old->disconnect();
  EXPECT_EQ(pair_.a.state, ovix_net_Session::kIdle);
  EXPECT_FALSE(old->connected);
}

TEST_F(PeerTest, ALostLinkCanBeRestartedFromInsideTheEventWithOneTickPerFrame) {
  // B falls silent without a word; A loses the link and starts again from inside peer
  // event 2.
  pair_.b.closeSockets();
  ovix_net_Peer__ref firstPeer = pair_.a.peer;
  eventsA_->action = [&](jint id) {
    if (id == ovix_net_Peer::kEventLost) pair_.a.start(nullptr);
  };
  ASSERT_TRUE(runUntil([&] { return !eventsA_->seen.empty(); }));
  EXPECT_EQ(eventsA_->seen[0].id, ovix_net_Peer::kEventLost);
  EXPECT_EQ(eventsA_->seen[0].sessionState, ovix_net_Session::kIdle);
  EXPECT_EQ(pair_.a.state, ovix_net_Session::kMatched);
  EXPECT_NE(pair_.a.peer.get(), firstPeer.get());

  // The old peer's disconnect must not end the new match.
  firstPeer->disconnect();
  EXPECT_EQ(pair_.a.state, ovix_net_Session::kMatched);

  // However often it was started, the session ticks once per frame.
  pair_.a.start(nullptr);
  pair_.a.start(nullptr);
  const jint before = pair_.a.tickCount;
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(pair_.a.tickCount, before + 5);
}

// A message the other side counts as received but that the full queue refuses would be
// lost to a reader of the queue: the link ends instead, on both sides.
TEST_F(PeerTest, AFullQueueEndsTheLinkOnBothSides) {
  int sent = 0;
  ASSERT_TRUE(runUntil([&] {
    while (sent < 17 && pair_.a.connection->isOpen && pair_.a.connection->pendingBytes <= 1700) {
      sendFrom(*pair_.a.peer, 255, sent++);
    }
    return !eventsB_->seen.empty() && eventsB_->seen.back().id != ovix_net_Peer::kEventMessage;
  }));
  std::vector<jint> ids;
  for (const auto& s : eventsB_->seen) ids.push_back(s.id);
  std::vector<jint> expected(16, ovix_net_Peer::kEventMessage);
  expected.push_back(ovix_net_Peer::kEventLost);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(pair_.b.state, ovix_net_Session::kIdle);

  ASSERT_TRUE(runUntil([&] { return !eventsA_->seen.empty(); }));
  EXPECT_EQ(eventsA_->seen[0].id, ovix_net_Peer::kEventClosed);

  // What did arrive stays readable, in order.
  for (jint i = 0; i < 16; ++i) {
    ovix_PacketBuffer__ref m = pair_.b.peer->takeMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->get(), static_cast<jbyte>(i));
  }
}

}  // namespace
