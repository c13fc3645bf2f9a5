// Ten thousand messages each way between two test sessions through the lossy relay:
// every message arrives exactly once, in order and intact, within a fixed number of
// ticks, and both links stay open.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "engine/net/MessageQueue.h"
#include "tests/support/net/LossyRelay.h"
#include "tests/support/net/PairSession.h"

namespace {

using ovix_test::Bytes;
using ovix_test::PairSession;

constexpr jint kSoakMessages = 10000;
// Measured need is about 9,200 ticks for each of the seeds below; a ceiling half again
// as high still fails a connection that stalls or resends far more than it must.
constexpr int kTickCeiling = 14000;

// Message i of a direction: its length (0 to 255) and bytes follow from the seed alone;
// from 4 bytes on it starts with its index, from 8 on with a check value of the rest.
Bytes expectedMessage(uint32_t seed, int direction, jint i) {
  std::mt19937 random(seed * 7919u + static_cast<uint32_t>(direction) * 104729u +
                      static_cast<uint32_t>(i));
  Bytes m(random() % 256);
  for (uint8_t& b : m) b = static_cast<uint8_t>(random());
  if (m.size() >= 4) {
    for (int k = 0; k < 4; ++k) m[k] = static_cast<uint8_t>(static_cast<uint32_t>(i) >> (24 - 8 * k));
  }
  if (m.size() >= 8) {
    uint32_t check = 2166136261u;
    for (size_t k = 8; k < m.size(); ++k) check = (check ^ m[k]) * 16777619u;
    for (int k = 0; k < 4; ++k) m[4 + k] = static_cast<uint8_t>(check >> (24 - 8 * k));
  }
  return m;
}

struct Direction {
  PairSession* from;
  PairSession* to;
  int index;
  jint sent = 0;
  jint received = 0;
  int mismatches = 0;

  // Queues what the window has room for: a message that does not fit would close the
  // connection, so a sender waits for acknowledgements instead.
  void send(uint32_t seed) {
    ovix_net_Connection& c = *from->connection;
    while (sent < kSoakMessages) {
      const Bytes m = expectedMessage(seed, index, sent);
      if (!c.isOpen || ovix_net_Connection::kHeaderSize + c.pendingBytes + 2 +
                               static_cast<jint>(m.size()) > ovix_net_Connection::kDatagramSize) {
        return;
      }
      ovix_PacketBuffer__ref b = from->peer->getSendBuffer();
      b->clear();
      for (uint8_t v : m) b->put(v);
      b->flip();
      from->peer->send(b);
      ++sent;
    }
  }

  void take(uint32_t seed) {
    while (ovix_PacketBuffer__ref m = to->peer->takeMessage()) {
      if (ovix_test::remainingBytes(*m) != expectedMessage(seed, index, received)) ++mismatches;
      ++received;
    }
  }
};

class RelaySoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RelaySoakTest, EveryMessageArrivesOnceInOrderWithinTheCeiling) {
  const uint32_t seed = GetParam();
  ovix_test::RelayFaults faults;
  faults.seed = seed;
  faults.drop = 0.20;
  faults.duplicate = 0.10;
  faults.maxDelay = 8;
  faults.truncate = 0.02;
  ovix_test::LossyRelay relay(faults);

  ovix_test::SessionPair pair;
  pair.connectVia(relay.portA(), relay.portB());
  std::vector<jint> closings;
  auto noteClosing = [&](const ovix_net_Connection__ref&, jint reason) { closings.push_back(reason); };
  pair.a.closedHook = noteClosing;
  pair.b.closedHook = noteClosing;
  pair.start();

  Direction ab{&pair.a, &pair.b, 0};
  Direction ba{&pair.b, &pair.a, 1};
  int ticks = 0;
  while (ticks < kTickCeiling && (ab.received < kSoakMessages || ba.received < kSoakMessages)) {
    ab.send(seed);
    ba.send(seed);
    relay.tick();
    ovix_test::runFrame();
    ab.take(seed);
    ba.take(seed);
    ++ticks;
  }
  std::printf("seed %u: %d ticks; relay received %d, dropped %d, duplicated %d, truncated %d\n",
              seed, ticks, relay.counts().received, relay.counts().dropped,
              relay.counts().duplicated, relay.counts().truncated);

  EXPECT_EQ(ab.received, kSoakMessages);
  EXPECT_EQ(ba.received, kSoakMessages);
  EXPECT_EQ(ab.mismatches, 0);
  EXPECT_EQ(ba.mismatches, 0);
  EXPECT_TRUE(closings.empty());
  EXPECT_TRUE(pair.a.connection->isOpen);
  EXPECT_TRUE(pair.b.connection->isOpen);
  EXPECT_GT(relay.counts().truncated, 0);
  EXPECT_GT(relay.counts().duplicated, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RelaySoakTest, ::testing::Values(1u, 2u, 3u));

// A relay that drops everything but never more than two in a row from one side: of ten
// datagrams each way, the third, sixth and ninth go through, in order.
TEST(LossyRelayTest, ARunOfDropsEndsAtItsLimit) {
  ovix_test::LossyRelay relay({.seed = 5, .drop = 1.0, .maxDropRun = 2});
  ovix_test::UdpProbe a, b;
  a.sendTo({0}, relay.portA());
  b.sendTo({0}, relay.portB());
  relay.tick();  // both sides known: their first datagrams were the first two drops
  for (uint8_t i = 1; i <= 9; ++i) {
    a.sendTo({i}, relay.portA());
    b.sendTo({static_cast<uint8_t>(100 + i)}, relay.portB());
  }
  relay.tick();
  for (const auto& [to, first] : {std::pair{&b, 0}, std::pair{&a, 100}}) {
    std::vector<int> came;
    while (auto d = to->receive(200)) came.push_back(d->bytes.empty() ? -1 : d->bytes[0]);
    EXPECT_EQ(came, (std::vector<int>{first + 2, first + 5, first + 8}));
  }
  EXPECT_EQ(relay.counts().dropped, 14);
}

}  // namespace
