// The local interface record: the first usable IPv4 address of the interface list, the
// shared record's refresh, and the configured override.
#include "engine/net/NetworkInterface.h"

#include <gtest/gtest.h>

#include "engine/net/NetNatives.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/net/NetConfig.h"
#include "tests/support/net/NetTestSupport.h"

namespace {

using ovix_net::InterfaceAddress;

// The list `fakeList` returns, as a fresh copy on each call, so assigning it between `getLocal`
// calls changes what the next refresh reads.
std::vector<InterfaceAddress> g_list;
std::vector<InterfaceAddress> fakeList() { return g_list; }

constexpr InterfaceAddress kNoAddress{};
constexpr InterfaceAddress kLoopbackEntry{true, 0x7F000001, false, 0};
constexpr InterfaceAddress kSecondLoopback{true, 0x7F000005, true, 0x7FFFFFFF};
// Its broadcast field holds a value but the flag before it is false, so the case using it expects
// a broadcast of 0: the value counts only with its flag.
constexpr InterfaceAddress kNoBroadcast{true, 0x7F000009, false, 0x7F0000FF};

TEST(NetworkInterfaceTest, TakesTheFirstIPv4AddressOtherThan127001) {
  const struct {
    const char* name;
    std::vector<InterfaceAddress> list;
    uint32_t address;
    uint32_t broadcast;
  } cases[] = {
      {"nothing", {}, 0, 0},
      {"only 127.0.0.1", {kLoopbackEntry}, 0, 0},
      {"entries without an address are skipped", {kNoAddress, kLoopbackEntry, kSecondLoopback},
       0x7F000005, 0x7FFFFFFF},
      {"the first wins", {kNoBroadcast, kSecondLoopback}, 0x7F000009, 0},
  };
  // Each case starts `broadcast` at 1, so an expected 0 shows `getLocalIPv4` wrote the
  // out-parameter and did not merely leave it.
  for (const auto& c : cases) {
    uint32_t broadcast = 1;
    EXPECT_EQ(getLocalIPv4(c.list, &broadcast), c.address) << c.name;
    EXPECT_EQ(broadcast, c.broadcast) << c.name;
  }
}

TEST(NetworkInterfaceTest, EveryGetLocalRefreshesTheOneSharedRecord) {
  // Keeps the backend slots for this test, so the fake list installed below is tied to its scope.
  ovix_test::ScopedNetSlots keep;
  ovix_net::netBackends().interfaces.install(&fakeList);
  g_list = {kLoopbackEntry};
  ovix_net_NetworkInterface__ref held = ovix_net_NetworkInterface::getLocal();
  EXPECT_EQ(held->address, 0);
  EXPECT_EQ(held->broadcast, 0);
  // The rate is set even when no usable address was found.
  EXPECT_EQ(held->linkRate, 64);

  g_list = {kLoopbackEntry, kSecondLoopback};
  ovix_net_NetworkInterface__ref again = ovix_net_NetworkInterface::getLocal();
  // The second call hands back the very object the first did and rewrites its fields, so `held`
  // sees the new address without asking again.
  EXPECT_EQ(again.get(), held.get());
  EXPECT_EQ(static_cast<uint32_t>(held->address), 0x7F000005u);
  EXPECT_EQ(static_cast<uint32_t>(held->broadcast), 0x7FFFFFFFu);
}

TEST(NetworkInterfaceTest, TheConfiguredInterfaceStandsInForTheSystemsList) {
  ovix_test::ScopedNetSlots keep;
  ovix_net::netBackends().interfaces.install(&ovix_platform::listInterfaces);
  // Copied here and assigned back below, so the override does not outlive the test.
  ovix_platform::NetConfig saved = ovix_platform::netConfig();
  ovix_platform::netConfig().interfaceAddress = 0x7F000002;
  ovix_net_NetworkInterface__ref local = ovix_net_NetworkInterface::getLocal();
  EXPECT_EQ(static_cast<uint32_t>(local->address), 0x7F000002u);
  EXPECT_EQ(static_cast<uint32_t>(local->broadcast), 0x7FFFFFFFu);

  // Without it, the system's own list: never 127.0.0.1, whatever the machine has.
  ovix_platform::netConfig() = saved;
  local = ovix_net_NetworkInterface::getLocal();
  // Only the inequality is checked, since the real list differs from machine to machine.
  EXPECT_NE(static_cast<uint32_t>(local->address), 0x7F000001u);
}

}  // namespace
