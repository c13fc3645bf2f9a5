// Helpers of the networking tests: packet buffers made of and read into byte lists, the
// connection datagram written and read on the test's side of the wire, a raw loopback UDP
// socket that plays the far end of a test (it sees exactly the bytes the engine sends and sends bytes the engine must
// handle), a socket back end that logs every datagram the engine sends before passing it
// to the real sockets, and a guard that puts the network slots back after a test.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/net/Forward.h"
#include "engine/net/NetBackend.h"
#include "tests/support/Bytes.h"

namespace ovix_test {

inline constexpr uint32_t kLoopback = 0x7F000001;

// A packet buffer over a copy of the bytes: position 0, limit their count.
ovix_PacketBuffer__ref packetOf(const Bytes& bytes);
// The bytes between the buffer's position and its limit.
Bytes remainingBytes(const ovix_PacketBuffer& buffer);

// Big-endian values in byte lists.
void appendBig(Bytes& bytes, uint32_t value, int width);
uint32_t readBig(const Bytes& bytes, size_t at, int width);

// One message record of a connection datagram.
struct WireRecord {
  int type = 0;
  Bytes payload;
  bool operator==(const WireRecord&) const = default;
};

// A connection datagram as a far end writes it: u16 id, s32 ack, s32 base, s16 count,
// then the records (count is written as given, so that a test can lie in it).
Bytes connectionDatagram(int id, int32_t ack, int32_t base, int count,
                         const std::vector<WireRecord>& records = {});
// The close notice of the id.
Bytes closeNotice(int id);

// A connection datagram read back: its header and the whole records it holds.
struct ConnectionDatagram {
  int id = 0;
  int32_t ack = 0;
  int32_t base = 0;
  int count = 0;
  std::vector<WireRecord> records;
};
// None for anything shorter than the 12-byte header (a close notice among them).
std::optional<ConnectionDatagram> readConnectionDatagram(const Bytes& bytes);

struct Datagram {
  Bytes bytes;
  uint32_t address = 0;
  int port = 0;
};

// Waits up to `millis` for the descriptor to become readable.
bool waitReadable(int descriptor, int millis = 2000);

// A non-blocking IPv4 UDP socket of the test's own, bound to host:0.
class UdpProbe {
 public:
  explicit UdpProbe(uint32_t host = kLoopback);
  ~UdpProbe();
  UdpProbe(const UdpProbe&) = delete;
  UdpProbe& operator=(const UdpProbe&) = delete;

  int port() const { return port_; }
  uint32_t host() const { return host_; }
  int descriptor() const { return fd_; }
  void sendTo(const Bytes& bytes, int port, uint32_t host = kLoopback) const;
  // The next datagram, waiting up to `millis` for it; none when nothing came.
  std::optional<Datagram> receive(int millis = 2000) const;
  // Everything waiting now.
  std::vector<Datagram> drain() const;

 private:
  int fd_ = -1;
  int port_ = 0;
  uint32_t host_;
};

// Logs every datagram sent through it, then sends it through the back end it wraps.
class RecordingSockets final : public ovix_net::SocketBackend {
 public:
  explicit RecordingSockets(ovix_net::SocketBackend& inner) : inner_(inner) {}

  int open(uint32_t address, int port, bool allowBroadcast, bool reuseAddress,
           int* boundPort) override {
    return inner_.open(address, port, allowBroadcast, reuseAddress, boundPort);
  }
  void close(int descriptor) override { inner_.close(descriptor); }
  int send(int descriptor, const void* bytes, int length, uint32_t address, int port) override;
  int receive(int descriptor, void* bytes, int room, uint32_t* address, int* port) override {
    return inner_.receive(descriptor, bytes, room, address, port);
  }

  std::vector<Datagram> sent;

 private:
  ovix_net::SocketBackend& inner_;
};

// Keeps the network slots as they were at construction and puts them back at the end.
class ScopedNetSlots {
 public:
  ScopedNetSlots() : saved_(ovix_net::netBackends()) {}
  ~ScopedNetSlots() { ovix_net::netBackends() = saved_; }
  ScopedNetSlots(const ScopedNetSlots&) = delete;
  ScopedNetSlots& operator=(const ScopedNetSlots&) = delete;

 private:
  ovix_net::NetBackends saved_;
};

// Runs the task queue once, as a frame does: every active session ticks once.
void runFrame();

}  // namespace ovix_test
