// The reliable connection against a far end played by a raw loopback socket: its exact
// datagrams, pacing, silence deadline, window, acknowledgements and delivery, and each
// fault that a crafted datagram can show.
#include "engine/net/Connection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/linux/net/LinuxNet.h"
#include "runtime/Exceptions.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PairSession.h"

namespace {

using ovix_test::Bytes;
using ovix_test::Datagram;
using ovix_test::kLoopback;
using ovix_test::packetOf;

constexpr jint kId = 0x1234;

using Record = ovix_test::WireRecord;

// A connection datagram as the far end sends it.
Bytes datagram(jint ack, jint base, jint count, const std::vector<Record>& records = {}) {
  return ovix_test::connectionDatagram(kId, ack, base, count, records);
}

const Bytes kCloseNotice{0x12, 0x34, 0xDE, 0xAD};

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_net::netBackends().sockets.install(&recorder_);
    sessionRef_ = make<ovix_test::PairSession>(0);
    a_ = static_cast<ovix_test::PairSession*>(sessionRef_.get());
    a_->connectTo(static_cast<jint>(kLoopback), probe_.port(), kId);
    a_->messageHook = [this](const ovix_net_Connection__ref&, jint type,
                             const ovix_PacketBuffer__ref& payload) {
      received_.push_back({type, ovix_test::remainingBytes(*payload)});
      if (onMessage_) onMessage_(type);
    };
    a_->closedHook = [this](const ovix_net_Connection__ref&, jint reason) {
      closed_.push_back(reason);
    };
    a_->start(nullptr);
  }

  void TearDown() override {
    a_->shutDown();
    ovix_test::runFrame();
  }

  ovix_net_Connection& connection() { return *a_->connection; }
  // A fresh exchange. The session's start reopens its socket too, when a loss of the
  // connection has ended the session's match and with it the socket.
  void reopen() { a_->start(nullptr); }
  jint tick() const { return a_->tickCount; }

  // One frame: the session ticks once. The datagrams it sent in that frame.
  std::vector<Datagram> frame() {
    const size_t before = recorder_.sent.size();
    ovix_test::runFrame();
    return {recorder_.sent.begin() + static_cast<long>(before), recorder_.sent.end()};
  }
  // The far end sends the bytes; the frame that takes them runs.
  std::vector<Datagram> arrive(const Bytes& bytes) {
    probe_.sendTo(bytes, a_->port());
    ovix_test::waitReadable(a_->socket->descriptor);
    return frame();
  }
  // Frames until the session sends; the tick of that send, or -1 within `limit` frames.
  jint nextSendTick(int limit = 40) {
    for (int i = 0; i < limit; ++i) {
      if (!frame().empty()) return tick();
    }
    return -1;
  }
  // Queues records whose headers and payloads make `total` pending bytes.
  void queueBytes(jint total) {
    const jint records = (total + 256) / 257;
    jint payload = total - 2 * records;
    for (jint i = 0; i < records; ++i) {
      const jint n = std::min<jint>(255, payload);
      payload -= n;
      connection().sendMessage(1, packetOf(Bytes(static_cast<size_t>(n), 0x11)));
    }
    ASSERT_EQ(connection().pendingBytes, total);
  }

  ovix_test::ScopedNetSlots slots_;
  ovix_test::RecordingSockets recorder_{ovix_platform::posixSockets()};
  ovix_test::UdpProbe probe_;
  ovix_net_Session__ref sessionRef_;
  ovix_test::PairSession* a_ = nullptr;
  std::vector<Record> received_;
  std::vector<jint> closed_;
  std::function<void(jint)> onMessage_;
};

TEST_F(ConnectionTest, ADatagramCarriesHeaderAndRecordsByteForByte) {
  connection().sendMessage(7, packetOf({0xAB, 0xCD}));
  connection().sendMessage(9, packetOf({}));
  std::vector<Datagram> sent = frame();
  ASSERT_EQ(sent.size(), 1u);
  const Bytes expected{0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 7, 2, 0xAB, 0xCD, 9, 0};
  EXPECT_EQ(sent[0].bytes, expected);
  EXPECT_EQ(sent[0].port, probe_.port());
  std::optional<Datagram> onWire = probe_.receive();
  ASSERT_TRUE(onWire);
  EXPECT_EQ(onWire->bytes, expected);
  EXPECT_EQ(onWire->port, a_->port());

  connection().close(true);
  EXPECT_EQ(probe_.receive()->bytes, kCloseNotice);
  EXPECT_EQ(connection().state, ovix_net_Connection::kClosed);
  EXPECT_EQ(connection().remoteAddress->port, 0);
  EXPECT_TRUE(closed_.empty());  // close never reports itself
}

TEST_F(ConnectionTest, PacesBySendingBudgetAndPendingBytes) {
  const struct {
    jint pending;
    jint interval;
  } cases[] = {{0, 30}, {1324, 4}, {1325, 5}, {1597, 5}, {1870, 6}, {1871, 7}, {2036, 7}};
  for (const auto& c : cases) {
    reopen();
    EXPECT_EQ(connection().bitsPerTick, 2184);
    queueBytes(c.pending);
    const jint first = nextSendTick();
    EXPECT_EQ(first, tick()) << c.pending;
    EXPECT_EQ(nextSendTick() - first, c.interval) << c.pending;
  }
}

TEST_F(ConnectionTest, AMessageQueuedWhileIdleLeavesAtTheNextTick) {
  ASSERT_EQ(frame().size(), 1u);  // the first tick after opening sends
  frame();
  connection().sendMessage(1, packetOf({1}));
  connection().sendMessage(2, packetOf({2}));
  std::vector<Datagram> sent = frame();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes[11], 2);  // both records in one datagram
}

TEST_F(ConnectionTest, SilenceClosesAt361TicksAfterOpeningOr181AfterTheLastDatagram) {
  for (int i = 0; i < 360; ++i) frame();
  EXPECT_TRUE(connection().isOpen);
  // A send is due in this tick too, but a connection closed for silence sends nothing.
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(tick(), 361);
  EXPECT_FALSE(connection().isOpen);
  EXPECT_EQ(closed_, std::vector<jint>{ovix_net_Session::kLost});

  closed_.clear();
  reopen();
  for (int i = 0; i < 10; ++i) frame();
  arrive(datagram(0, 0, 0));
  const jint heard = tick();
  for (int i = 0; i < 400 && connection().isOpen; ++i) frame();
  EXPECT_EQ(tick(), heard + 181);
  EXPECT_EQ(closed_, std::vector<jint>{ovix_net_Session::kLost});
}

TEST_F(ConnectionTest, TheWindowHolds2048BytesAndNoPayloadAbove255) {
  queueBytes(1779);
  connection().sendMessage(1, packetOf(Bytes(255, 3)));  // 12 + 1779 + 2 + 255 = 2048
  EXPECT_TRUE(connection().isOpen);
  EXPECT_EQ(connection().pendingBytes, 2036);
  EXPECT_EQ(frame()[0].bytes.size(), 2048u);

  const struct {
    const char* name;
    jint pending;
    size_t payload;
  } refused[] = {{"2049 bytes", 1780, 255}, {"payload of 256", 0, 256}};
  for (const auto& c : refused) {
    closed_.clear();
    reopen();
    probe_.drain();
    queueBytes(c.pending);
    const size_t sentBefore = recorder_.sent.size();
    connection().sendMessage(1, packetOf(Bytes(c.payload, 4)));
    EXPECT_FALSE(connection().isOpen) << c.name;
    EXPECT_EQ(closed_, std::vector<jint>{ovix_net_Session::kLost}) << c.name;
    ASSERT_EQ(recorder_.sent.size(), sentBefore + 1) << c.name;
    EXPECT_EQ(recorder_.sent.back().bytes, kCloseNotice) << c.name;
  }
}

TEST_F(ConnectionTest, AnAcknowledgementDropsTheRecordsItCovers) {
  for (jint i = 1; i <= 5; ++i) connection().sendMessage(i, packetOf(Bytes(i, i)));
  frame();
  arrive(datagram(3, 0, 0));
  EXPECT_EQ(connection().baseSequence, 3);
  EXPECT_EQ(connection().pendingCount, 2);
  EXPECT_EQ(connection().pendingBytes, 4 + 2 + 5 + 2);
  // The two left stand at offset 12 and go out with the next send.
  jint at = nextSendTick();
  ASSERT_GT(at, 0);
  const Bytes& left = recorder_.sent.back().bytes;
  EXPECT_EQ(left, (Bytes{0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
                         5, 5, 5}));

  arrive(datagram(5, 0, 0));
  EXPECT_EQ(connection().pendingCount, 0);
  EXPECT_EQ(connection().pendingBytes, 0);
  nextSendTick();
  EXPECT_EQ(recorder_.sent.back().bytes.size(), 12u);
}

TEST_F(ConnectionTest, DeliversNewRecordsOnceInOrderAndAcknowledgesThem) {
  frame();
  const Bytes first = datagram(0, 0, 2, {{10, {1}}, {11, {2, 2}}});
  std::vector<Datagram> sent = arrive(first);
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[1].type, 11);
  EXPECT_EQ(received_[1].payload, (Bytes{2, 2}));
  // Nothing pending here, so the acknowledgement leaves in the same tick.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes[5], 2);

  // A resend with one more record: the two held are skipped, the new one delivered.
  arrive(datagram(0, 0, 3, {{10, {1}}, {11, {2, 2}}, {12, {}}}));
  ASSERT_EQ(received_.size(), 3u);
  EXPECT_EQ(received_[2].type, 12);
  EXPECT_EQ(connection().receivedCount, 3);

  // A duplicate of what is all held asks for a prompt acknowledgement; a pure
  // acknowledgement does not.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(arrive(datagram(0, 1, 2, {{11, {2, 2}}, {12, {}}})).size(), 1u);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(arrive(datagram(0, 3, 0)).empty());
  EXPECT_EQ(received_.size(), 3u);
}

// Such a datagram is no silence: the connection says it could not read the other side.
TEST_F(ConnectionTest, ImpossibleAcknowledgementsAndGapsCloseWithNotice) {
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"acknowledges what was never sent", datagram(1, 0, 0)},
      {"starts beyond what was received", datagram(0, 1, 1, {{1, {}}})},
  };
  for (const auto& c : cases) {
    closed_.clear();
    reopen();
    frame();
    std::vector<Datagram> sent = arrive(c.bytes);
    EXPECT_FALSE(connection().isOpen) << c.name;
    EXPECT_EQ(closed_, std::vector<jint>{ovix_net_Session::kUnreadable}) << c.name;
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].bytes, kCloseNotice) << c.name;
    EXPECT_TRUE(received_.empty()) << c.name;
  }
}

TEST_F(ConnectionTest, ACloseNoticeOrShortDatagramClosesWithoutAnswer) {
  const Bytes cases[] = {kCloseNotice, {0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (const Bytes& bytes : cases) {
    closed_.clear();
    reopen();
    frame();
    EXPECT_TRUE(arrive(bytes).empty());
    EXPECT_FALSE(connection().isOpen);
    EXPECT_EQ(closed_, std::vector<jint>{ovix_net_Session::kClosedByOther});
  }
}

TEST_F(ConnectionTest, AHandlerThatClosesOrReopensEndsTheDelivery) {
  const Bytes three = datagram(0, 0, 3, {{1, {}}, {2, {}}, {3, {}}});
  frame();
  onMessage_ = [this](jint type) {
    if (type == 2) connection().close(false);
  };
  arrive(three);
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_FALSE(connection().isOpen);

  // Closed and reopened inside the handler: the fresh counters are left alone.
  received_.clear();
  reopen();
  frame();
  onMessage_ = [this](jint type) {
    if (type == 2) {
      connection().close(true);
      connection().open(a_->networkInterface, a_->socket, a_->remote, kId);
    }
  };
  arrive(three);
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_TRUE(connection().isOpen);
  EXPECT_EQ(connection().receivedCount, 0);
}

TEST_F(ConnectionTest, AHandlerExceptionLosesOnlyItsOwnMessage) {
  frame();
  onMessage_ = [](jint type) {
    if (type == 1) throwNew<java_lang_RuntimeException>();
  };
  arrive(datagram(0, 0, 2, {{1, {}}, {2, {}}}));
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_EQ(connection().receivedCount, 2);
}

TEST_F(ConnectionTest, AReopenedConnectionStartsFromSequenceZero) {
  connection().sendMessage(1, packetOf({1}));
  frame();
  arrive(datagram(1, 0, 1, {{4, {4}}}));
  ASSERT_EQ(connection().receivedCount, 1);
  connection().close(true);
  connection().open(a_->networkInterface, a_->socket, a_->remote, kId);
  std::vector<Datagram> sent = frame();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, datagram(0, 0, 0));
}

// A record cut short stops the delivery; only what was delivered is acknowledged, so
// the far end sends the rest again (a far end built to the original rules works too).
TEST_F(ConnectionTest, ARecordCutShortIsNotCountedAsReceived) {
  frame();
  Bytes cut = datagram(0, 0, 3, {{1, {1}}, {2, Bytes(10, 2)}, {3, {3}}});
  cut.resize(12 + 3 + 2 + 4);
  std::vector<Datagram> sent = arrive(cut);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(connection().receivedCount, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, datagram(1, 0, 0));

  arrive(datagram(0, 0, 3, {{1, {1}}, {2, Bytes(10, 2)}, {3, {3}}}));
  ASSERT_EQ(received_.size(), 3u);
  EXPECT_EQ(received_[1].payload, Bytes(10, 2));
  EXPECT_EQ(connection().receivedCount, 3);
}

TEST_F(ConnectionTest, SkippingHeldRecordsStopsAtTheEndOfTheDatagram) {
  frame();
  arrive(datagram(0, 0, 2, {{1, {1}}, {2, {2}}}));
  ASSERT_EQ(connection().receivedCount, 2);
  // The resend is cut inside a record that is held already, and claims far more records
  // than it holds.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut in a held record", [] {
         Bytes b = datagram(0, 0, 3, {{1, Bytes(200, 1)}, {2, {2}}, {3, {3}}});
         b.resize(40);
         return b;
       }()},
      {"a count beyond the records", datagram(0, 0, 30000, {{1, {1}}, {2, {2}}})},
      {"a length byte past the end", [] {
         Bytes b = datagram(0, 0, 3, {{1, {1}}});
         b.push_back(2);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    arrive(c.bytes);
    EXPECT_EQ(received_.size(), 2u) << c.name;
    EXPECT_EQ(connection().receivedCount, 2) << c.name;
    EXPECT_TRUE(connection().isOpen) << c.name;
  }
}

TEST_F(ConnectionTest, ADatagramLongerThanTheReceiveRoomIsNotSeen) {
  frame();
  const jint heardBefore = connection().lastReceiveTick;
  Bytes tooLong = datagram(0, 0, 8);
  for (int i = 0; i < 8; ++i) {
    tooLong.push_back(1);
    tooLong.push_back(255);
    tooLong.insert(tooLong.end(), 255, 7);
  }
  ASSERT_GT(tooLong.size(), 2048u);
  arrive(tooLong);
  EXPECT_TRUE(received_.empty());
  EXPECT_EQ(connection().lastReceiveTick, heardBefore);
}

}  // namespace
