// The guard the shared test main installs: a datagram to, or a look-up of, anything
// outside 127.0.0.0/8 ends the program before it leaves the machine.
#include <gtest/gtest.h>

#include "engine/net/DatagramSocket.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/net/NetGuard.h"

namespace {

void sendTo(uint32_t address) {
  ovix_net_DatagramSocket__ref s = make<ovix_net_DatagramSocket>();
  s->open(make<ovix_net_SocketAddress>(0x7F000001, 0), false, false);
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(4);
  s->send(b, make<ovix_net_SocketAddress>(static_cast<jint>(address), 9));
}

TEST(LoopbackGuardDeathTest, AbortsOnAnyAddressOutsideLoopback) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(ovix_platform::loopbackOnly());
  EXPECT_DEATH(sendTo(0x0A000001), "datagram outside 127.0.0.0/8: 10.0.0.1");
  EXPECT_DEATH(sendTo(0xFFFFFFFF), "datagram outside 127.0.0.0/8: 255.255.255.255");
  EXPECT_DEATH(ovix_platform::lookUpHost("example.com"), "look-up outside 127.0.0.0/8: example.com");
  EXPECT_DEATH(ovix_platform::lookUpHost("10.1.2.3"), "look-up outside");
}

TEST(LoopbackGuardTest, LetsLoopbackThrough) {
  sendTo(0x7F000001);
  sendTo(0x7FFFFFFF);
  EXPECT_EQ(ovix_platform::lookUpHost("127.0.0.3"), 0x7F000003u);
}

}  // namespace
