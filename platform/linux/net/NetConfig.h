// What the Linux main takes from its options for the network natives: an interface that
// the local-address query reports instead of the system's first one, so that players
// can be tried on one machine (127.0.0.2 and 127.0.0.3 broadcasting on
// 127.255.255.255). Tests fill it directly.
#pragma once

#include <cstdint>
#include <string>

namespace ovix_platform {

struct NetConfig {
  // Host order; 0: the system's interfaces. 127.0.0.1 is never reported as the device's
  // own address, so an override must be another one.
  uint32_t interfaceAddress = 0;
  uint32_t broadcastAddress = 0x7FFFFFFF;
};

// The process-wide configuration. Main thread.
NetConfig& netConfig();

// The checks of the options that fill it (the game's and the test programs'): empty, or
// why the text is refused. The address in host order.
std::string readInterfaceAddress(const char* text, uint32_t& out);
std::string readBroadcastAddress(const char* text, uint32_t& out);

}  // namespace ovix_platform
