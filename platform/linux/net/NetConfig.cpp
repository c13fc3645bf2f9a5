/*
 * Parses option texts into host-order IPv4 addresses, giving an empty string on success or the
 * reason for refusal. The configuration they fill is one static object shared by the whole
 * process.
 */
#include "platform/linux/net/NetConfig.h"

#include <arpa/inet.h>

namespace ovix_platform {

namespace {

constexpr uint32_t kLoopbackHost = 0x7F000001;

// Empty, or why the text is not a dotted IPv4 address.
std::string readAddress(const char* text, uint32_t& out) {
  in_addr a{};
  if (inet_pton(AF_INET, text, &a) != 1) return "not a dotted IPv4 address";
  out = ntohl(a.s_addr);
  return {};
}

}  // namespace

NetConfig& netConfig() {
  static NetConfig config;
  return config;
}

std::string readInterfaceAddress(const char* text, uint32_t& out) {
  uint32_t address = 0;
  std::string why = readAddress(text, address);
  if (!why.empty()) return why;
  if (address == kLoopbackHost) return "never reported as the device's own";
  out = address;
  return {};
}

// Any dotted address is accepted as a broadcast target, loopback ones included.
std::string readBroadcastAddress(const char* text, uint32_t& out) { return readAddress(text, out); }

}  // namespace ovix_platform
