/*
 * Implements the engine's network slots on Linux: non-blocking IPv4 UDP sockets, the interface
 * list, IPv4 name lookup and kernel random bytes, each installed by installLinuxNet. Addresses and
 * ports cross the engine boundary in host order and are converted to network order at each system
 * call. Host names pass checkHostName before they are resolved. Destinations pass checkDestination
 * before a send and after a lookup. Set-up failures are logged with errno's text, and callers see
 * -1, 0, false or a shorter list.
 */
#include "platform/linux/net/LinuxNet.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/net/NetConfig.h"
#include "platform/linux/net/NetGuard.h"
#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

constexpr int kSocketBufferSize = 16384;

void logFailure(const char* what) {
  nativeLog(std::string("udp ") + what + " failed: " + std::strerror(errno));
}

// Takes address and port in host order. The port is truncated to 16 bits, which is why open checks
// its range first.
sockaddr_in socketAddress(uint32_t address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(address);
  return a;
}

class PosixSockets final : public ovix_net::SocketBackend {
 public:
  int open(uint32_t address, int port, bool allowBroadcast, bool reuseAddress,
           int* boundPort) override {
    // Port 0 lets the kernel choose a port, which bind then reports through boundPort.
    if (port < 0 || port > 0xFFFF) return -1;
    // Closed on exec: a program the game starts (the link opener, the browser it starts)
    // must not keep the game's sockets open.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
      logFailure("socket");
      return -1;
    }
    // Short-circuit evaluation skips bind when configure fails. Either failure closes the
    // descriptor so that it is not left open.
    if (!configure(fd, allowBroadcast, reuseAddress) || !bind(fd, address, port, boundPort)) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  void close(int descriptor) override {
    if (::close(descriptor) != 0) logFailure("close");
  }

  int send(int descriptor, const void* bytes, int length, uint32_t address, int port) override {
    // Every destination passes the guard before anything is sent.
    checkDestination(address);
    const sockaddr_in to = socketAddress(address, port);
    // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE. Any error, including a full
    // non-blocking buffer, returns -1.
    const ssize_t n = ::sendto(descriptor, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return n < 0 ? -1 : static_cast<int>(n);
  }

  int receive(int descriptor, void* bytes, int room, uint32_t* address, int* port) override {
    for (;;) {
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      // MSG_TRUNC makes the call report the datagram's whole length, so that one longer
      // than the room is recognised and dropped instead of being taken as a shorter one.
      const ssize_t n = ::recvfrom(descriptor, bytes, static_cast<size_t>(room), MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (n < 0) return -1;
      // A datagram longer than room, or one not from IPv4, is dropped and the loop reads the next
      // one. For example, with room 512, a 600-byte datagram reports n = 600 and is skipped. The
      // loop ends with -1 once nothing is waiting, since the socket is non-blocking.
      if (n > room || from.sin_family != AF_INET) continue;
      *address = ntohl(from.sin_addr.s_addr);
      *port = ntohs(from.sin_port);
      // n may be 0 for an empty datagram, which differs from the -1 for nothing waiting.
      return static_cast<int>(n);
    }
  }

 private:
  static bool setOption(int fd, int name, int value, const char* what) {
    if (setsockopt(fd, SOL_SOCKET, name, &value, sizeof value) == 0) return true;
    logFailure(what);
    return false;
  }

  static bool configure(int fd, bool allowBroadcast, bool reuseAddress) {
    // O_NONBLOCK is added to the existing flags so that receive returns at once instead of
    // waiting.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
      logFailure("non-blocking mode");
      return false;
    }
    // Address reuse and broadcast are set only when asked for. The chain stops at the first option
    // that fails.
    return setOption(fd, SO_SNDBUF, kSocketBufferSize, "send buffer size") &&
           setOption(fd, SO_RCVBUF, kSocketBufferSize, "receive buffer size") &&
           (!reuseAddress || setOption(fd, SO_REUSEADDR, 1, "address reuse")) &&
           (!allowBroadcast || setOption(fd, SO_BROADCAST, 1, "broadcast"));
  }

  static bool bind(int fd, uint32_t address, int port, int* boundPort) {
    const sockaddr_in at = socketAddress(address, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
      logFailure("bind");
      return false;
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // Reads back the port actually bound, which matters when port 0 asked the kernel to choose.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
      logFailure("getsockname");
      return false;
    }
    *boundPort = ntohs(bound.sin_port);
    return true;
  }
};

}  // namespace

// A single instance for the process, made on first use.
ovix_net::SocketBackend& posixSockets() {
  static PosixSockets sockets;
  return sockets;
}

std::vector<ovix_net::InterfaceAddress> listInterfaces() {
  std::vector<ovix_net::InterfaceAddress> list;
  const NetConfig& config = netConfig();
  // A configured interface address replaces the system's list with one IPv4 entry carrying that
  // address and the configured broadcast.
  if (config.interfaceAddress != 0) {
    list.push_back({true, config.interfaceAddress, true, config.broadcastAddress});
    return list;
  }
  ifaddrs* all = nullptr;
  if (getifaddrs(&all) != 0) {
    nativeLog(std::string("interface list failed: ") + std::strerror(errno));
    return list;
  }
  for (const ifaddrs* entry = all; entry; entry = entry->ifa_next) {
    ovix_net::InterfaceAddress item;
    if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
      item.ipv4 = true;
      item.address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
      const sockaddr* b = entry->ifa_broadaddr;
      if ((entry->ifa_flags & IFF_BROADCAST) && b && b->sa_family == AF_INET) {
        item.broadcastFlag = true;
        item.broadcast = ntohl(reinterpret_cast<const sockaddr_in*>(b)->sin_addr.s_addr);
      }
    }
    // Every entry is added, including those without an IPv4 address, which keep ipv4 false.
    list.push_back(item);
  }
  freeifaddrs(all);
  return list;
}

uint32_t lookUpHost(const std::string& name) {
  // The name passes the guard before any lookup is made.
  checkHostName(name.c_str());
  addrinfo hints{};
  hints.ai_family = AF_INET;  // only IPv4 answers: a name whose first answer is IPv6 still resolves
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // A failed lookup and an empty answer both return 0, so 0 means not found.
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
  uint32_t address = 0;
  // The first IPv4 answer is taken and any others are ignored.
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
      break;
    }
  }
  freeaddrinfo(found);
  // An address of 0 skips the guard because it is already the not-found result.
  if (address != 0) checkDestination(address);
  return address;
}

bool randomBytes(void* out, size_t count) {
  auto* bytes = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = getrandom(bytes + done, count - done, 0);
    // EINTR is retried. A partial fill continues from done until count bytes are written, and a
    // return of 0 is treated as failure so the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      nativeLog(std::string("random bytes failed: ") + std::strerror(errno));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void installLinuxNet() {
  ovix_net::NetBackends& slots = ovix_net::netBackends();
  slots.sockets.install(&posixSockets());
  slots.interfaces.install(&listInterfaces);
  slots.lookUpHost.install(&lookUpHost);
  slots.randomBytes.install(&randomBytes);
}

}  // namespace ovix_platform
