#include "platform/linux/net/NetGuard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ovix_platform {
namespace {

std::atomic<bool> g_loopbackOnly{false};
std::atomic<bool> g_lookUpsLocal{false};

bool isLoopback(uint32_t address) { return (address >> 24) == 127; }

[[noreturn]] void refuse(const char* what, const char* target) {
  std::fprintf(stderr, "assertion failed %s outside 127.0.0.0/8: %s\n", what, target);
  std::abort();
}

}  // namespace

void setLoopbackOnly(bool on) { g_loopbackOnly.store(on); }

bool loopbackOnly() { return g_loopbackOnly.load(); }

void setLookUpsAnsweredLocally(bool on) { g_lookUpsLocal.store(on); }

void checkDestination(uint32_t address) {
  if (!loopbackOnly() || isLoopback(address)) return;
  char text[INET_ADDRSTRLEN] = {};
  // The address goes back to network order only to be printed in the abort message.
  const in_addr a{htonl(address)};
  inet_ntop(AF_INET, &a, text, sizeof text);
  refuse("datagram", text);
}

void checkSocketAddress(const sockaddr* address) {
  if (!loopbackOnly()) return;
  if (address && address->sa_family == AF_INET) {
    checkDestination(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
    return;
  }
  // Reached for a null address or any family other than AF_INET. Both abort while the guard is on.
  refuse("connection", address && address->sa_family == AF_INET6 ? "an IPv6 address" : "an address");
}

void checkHostName(const char* name) {
  if (!loopbackOnly() || g_lookUpsLocal.load()) return;
  in_addr a{};
  // "localhost" is accepted in any case, so "LocalHost" passes too.
  if (strcasecmp(name, "localhost") == 0) return;
  if (inet_pton(AF_INET, name, &a) == 1 && isLoopback(ntohl(a.s_addr))) return;
  refuse("host look-up", name);
}

}  // namespace ovix_platform
