// The seam beneath the engine's UDP sockets, local interface, host look-up and random
// ids. The engine calls only the natives of NetNatives.h; they reach the system through
// the four slots here, which the platform fills at start-up. Tests replace the interface list and
// the host look-up so that they answer without real interfaces or name servers. Every
// empty slot behaves as a machine without a network: sockets never open, there is no
// interface and no name resolves; random bytes then come from the clock and a counter.
//
// Addresses and ports are plain values in host order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovix_net {

// Non-blocking IPv4 datagram sockets. Main thread.
class SocketBackend {
 public:
  virtual ~SocketBackend() = default;

  // The networking code's start-up hook, before the first interface query.
  virtual void netInit() {}
  // Opens a non-blocking IPv4 UDP socket with 16384-byte send and receive buffers, the
  // two options when asked, bound to address:port. Returns the descriptor and sets
  // `boundPort` (the system's choice when port is 0); -1 on any failure, with nothing
  // left open.
  virtual int open(uint32_t address, int port, bool allowBroadcast, bool reuseAddress,
                   int* boundPort);
  // Closes an open descriptor.
  virtual void close(int descriptor);
  // Sends `length` bytes as one datagram; the count sent, or -1.
  virtual int send(int descriptor, const void* bytes, int length, uint32_t address, int port);
  // Takes the next waiting datagram that fits in `room` bytes: its length, with the
  // sender filled in. A longer datagram is discarded whole and the next one tried, so no
  // caller sees a cut message as a shorter one. -1 when nothing waits, or on an error.
  virtual int receive(int descriptor, void* bytes, int room, uint32_t* address, int* port);
};

// One entry of the system's list of interface addresses, in the system's order.
struct InterfaceAddress {
  bool ipv4 = false;  // false: no address, or one of another family
  uint32_t address = 0;
  bool broadcastFlag = false;  // the interface can broadcast
  uint32_t broadcast = 0;
};

// Main thread.
using InterfaceListFn = std::vector<InterfaceAddress> (*)();
// Any thread: the IPv4 address of a host name, 0 when it has none. The name is checked
// by the caller (no NUL, at most 253 bytes).
using HostLookupFn = uint32_t (*)(const std::string& name);
// Main thread: fills `count` bytes from the system's random source; false when it
// cannot, and the caller falls back on its own mix.
using RandomBytesFn = bool (*)(void* out, size_t count);

struct NetBackends {
  SocketBackend* sockets = nullptr;
  InterfaceListFn interfaces = nullptr;
  HostLookupFn lookUpHost = nullptr;
  RandomBytesFn randomBytes = nullptr;
};

// The slots. Filled on the main thread before the first session starts; a test that
// replaces one restores it before the next test.
NetBackends& netBackends();
// The socket back end in use: the installed one, else the one that never opens.
SocketBackend& sockets();

}  // namespace ovix_net
