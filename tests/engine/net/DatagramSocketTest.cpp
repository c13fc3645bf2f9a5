// The socket natives on real loopback sockets: binding, sending, receiving and the
// datagrams that do not fit.
#include "engine/net/DatagramSocket.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/net/NetNatives.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "tests/support/net/NetTestSupport.h"

namespace {

using ovix_test::Bytes;
using ovix_test::kLoopback;
using ovix_test::UdpProbe;

// Binds a new socket to the loopback address at the given port. Port 0 lets the system pick one,
// and reuse goes straight to open, which the busy-port test needs on both sockets.
ovix_net_DatagramSocket__ref openOn(jint port, bool reuse = false) {
  ovix_net_DatagramSocket__ref s = make<ovix_net_DatagramSocket>();
  s->open(make<ovix_net_SocketAddress>(static_cast<jint>(kLoopback), port), false, reuse);
  return s;
}

// Receives into the buffer, waiting up to two seconds for a datagram that is taken.
ovix_net_SocketAddress__ref receiveWaiting(ovix_net_DatagramSocket& s,
                                           const ovix_PacketBuffer__ref& b) {
  // Twenty rounds of a wait of up to 100 ms give the two-second bound. A receive that returns
  // null, because nothing was taken or a datagram was dropped for its length, just starts another
  // round.
  for (int i = 0; i < 20; ++i) {
    ovix_test::waitReadable(s.descriptor, 100);
    if (ovix_net_SocketAddress__ref from = s.receive(b)) return from;
  }
  // Null means no datagram that fits arrived within the two seconds.
  return nullptr;
}

// After binding to port 0, getPort must report the real port. Close sets the descriptor to -1, and
// the second close runs on a socket that is already closed.
TEST(DatagramSocketTest, PortZeroBindsToThePortTheSystemChose) {
  ovix_net_DatagramSocket__ref s = openOn(0);
  ASSERT_TRUE(s->isBound());
  EXPECT_GT(s->getPort(), 0);
  EXPECT_EQ(static_cast<uint32_t>(s->boundAddress->address), kLoopback);
  EXPECT_NE(s->descriptor, -1);
  s->close();
  EXPECT_EQ(s->descriptor, -1);
  s->close();
}

// Only the first socket asks for reuse, so a plain bind to its port must leave the new socket
// unbound, with port 0 and descriptor -1. A second socket that also asks for reuse gets the same
// port.
TEST(DatagramSocketTest, ABusyPortFailsUnlessBothReuseIt) {
  ovix_net_DatagramSocket__ref first = openOn(0, true);
  ASSERT_TRUE(first->isBound());

  ovix_net_DatagramSocket__ref taken = openOn(first->getPort());
  EXPECT_FALSE(taken->isBound());
  EXPECT_EQ(taken->getPort(), 0);
  EXPECT_EQ(taken->descriptor, -1);

  ovix_net_DatagramSocket__ref shared = openOn(first->getPort(), true);
  EXPECT_TRUE(shared->isBound());
  EXPECT_EQ(shared->getPort(), first->getPort());
}

// Bytes 1 to 6 are written and flipped, giving limit 6. Position 2 then selects {3,4,5,6} for the
// probe, and send must leave position 2 and limit 6 as they were.
TEST(DatagramSocketTest, SendsTheBytesBetweenPositionAndLimitAndKeepsTheBuffer) {
  UdpProbe probe;
  ovix_net_DatagramSocket__ref s = openOn(0);
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(16);
  for (jint i = 0; i < 6; ++i) b->put(i + 1);
  b->flip();
  b->setPosition(2);
  s->send(b, make<ovix_net_SocketAddress>(static_cast<jint>(kLoopback), probe.port()));
  EXPECT_EQ(b->position(), 2);
  EXPECT_EQ(b->limit, 6);

  std::optional<ovix_test::Datagram> d = probe.receive();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->bytes, (Bytes{3, 4, 5, 6}));
  EXPECT_EQ(d->port, s->getPort());
}

TEST(DatagramSocketTest, ReceivesIntoTheRoomAndReusesOneSenderObject) {
  ovix_net_DatagramSocket__ref s = openOn(0);
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(32);

  // Nothing waiting: null at once, nothing moved.
  b->setPosition(3);
  EXPECT_FALSE(s->receive(b));
  EXPECT_EQ(b->position(), 3);

  UdpProbe one, two;
  one.sendTo({9, 8, 7}, s->getPort());
  ovix_net_SocketAddress__ref first = receiveWaiting(*s, b);
  ASSERT_TRUE(first);
  // Received bytes land from the position on: three bytes at position 3 move it to 6, and the
  // first byte lands at index 3.
  EXPECT_EQ(b->position(), 6);
  EXPECT_EQ(b->array->data[3], 9);
  EXPECT_EQ(first->port, one.port());

  // An empty datagram still names its sender; the second receive overwrites the same
  // sender object.
  two.sendTo({}, s->getPort());
  // The zero-byte datagram leaves the position at 6, yet a sender is still returned. It is the
  // same object as before, now holding the second probe's port.
  ovix_net_SocketAddress__ref second = receiveWaiting(*s, b);
  ASSERT_TRUE(second);
  EXPECT_EQ(second.get(), first.get());
  EXPECT_EQ(first->port, two.port());
  EXPECT_EQ(static_cast<uint32_t>(first->address), kLoopback);
  EXPECT_EQ(b->position(), 6);
}

// The nine-byte datagram meets only eight bytes of room. It is discarded whole, so the first
// successful receive is {1,2,3}, written at index 0.
TEST(DatagramSocketTest, ADatagramLongerThanTheRoomIsDroppedNotCut) {
  ovix_net_DatagramSocket__ref s = openOn(0);
  UdpProbe probe;
  probe.sendTo(Bytes(9, 0xAA), s->getPort());
  probe.sendTo({1, 2, 3}, s->getPort());
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(8);
  ASSERT_TRUE(receiveWaiting(*s, b));
  EXPECT_EQ(b->position(), 3);
  EXPECT_EQ(b->array->data[0], 1);
  // Nothing is left queued: no remainder of the nine bytes was kept.
  EXPECT_FALSE(s->receive(b));

  // Exactly the room still fits.
  b->clear();
  probe.sendTo(Bytes(8, 0x55), s->getPort());
  ASSERT_TRUE(receiveWaiting(*s, b));
  EXPECT_EQ(b->position(), 8);
}

// With the slots empty, the machine has no network: no socket opens, there is no
// interface and no name resolves.
TEST(DatagramSocketTest, WithoutABackEndNothingOpens) {
  // The slots are restored when keep goes out of scope, so emptying them here touches only this
  // test.
  ovix_test::ScopedNetSlots keep;
  ovix_net::netBackends() = ovix_net::NetBackends{};
  ovix_net_DatagramSocket__ref s = openOn(0);
  EXPECT_FALSE(s->isBound());
  EXPECT_FALSE(s->receive(make<ovix_PacketBuffer>(8)));
  const ovix_net::SocketBackend& inUse = ovix_net::sockets();
  // With no back end installed, the socket back end in use is the base type itself and not a
  // derived one.
  EXPECT_EQ(typeid(inUse), typeid(ovix_net::SocketBackend));
  EXPECT_EQ(ovix_net_NetworkInterface::getLocal()->address, 0);
  EXPECT_EQ(nativeResolveHost("localhost"), 0);
}

}  // namespace
