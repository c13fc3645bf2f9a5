/*
 * Byte-level helpers shared by the network tests. Values are written and read big-endian, which
 * builds the connection datagram: a 2-byte id, 4-byte ack, 4-byte base and 2-byte count, then for
 * each record a type byte, a length byte and the payload. A close notice is 4 bytes, under the
 * 12-byte header. UdpProbe is a non-blocking UDP socket bound to a system-chosen port, and byte
 * vectors convert to and from the engine's packet buffers.
 */
#include "tests/support/net/NetTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>

#include "engine/core/System.h"
#include "engine/net/PacketBuffer.h"
#include "platform/linux/net/NetGuard.h"

namespace ovix_test {
namespace {

// Setup and send failures end the test process at once, after perror prints errno's message under
// the given label.
[[noreturn]] void fatal(const char* what) {
  std::perror(what);
  std::abort();
}

sockaddr_in socketAddress(uint32_t host, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(host);
  a.sin_port = htons(static_cast<uint16_t>(port));
  return a;
}

}  // namespace

ovix_PacketBuffer__ref packetOf(const Bytes& bytes) {
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>();
  // The buffer wraps the whole vector, from offset 0 for its full size.
  b->wrap(byteArrayOf(bytes), 0, static_cast<jint>(bytes.size()));
  return b;
}

Bytes remainingBytes(const ovix_PacketBuffer& buffer) {
  if (buffer.remaining() <= 0) return {};
  // Copies remaining() bytes starting at the buffer's position; a buffer with nothing remaining
  // gives an empty vector.
  return bytesOf(buffer.array, buffer.pos, buffer.remaining());
}

void appendBig(Bytes& bytes, uint32_t value, int width) {
  // Writes the most significant byte first and keeps only the low `width` bytes. For example,
  // appendBig(b, 0x1234, 2) appends 0x12 and then 0x34.
  for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t readBig(const Bytes& bytes, size_t at, int width) {
  uint32_t v = 0;
  // bytes.at throws std::out_of_range when the field runs past the end.
  for (int i = 0; i < width; ++i) v = (v << 8) | bytes.at(at + static_cast<size_t>(i));
  return v;
}

// count is written as given and need not equal records.size(). The type and the payload length
// each keep only their low 8 bits.
Bytes connectionDatagram(int id, int32_t ack, int32_t base, int count,
                         const std::vector<WireRecord>& records) {
  Bytes b;
  appendBig(b, static_cast<uint32_t>(id), 2);
  appendBig(b, static_cast<uint32_t>(ack), 4);
  appendBig(b, static_cast<uint32_t>(base), 4);
  appendBig(b, static_cast<uint32_t>(count), 2);
  for (const WireRecord& r : records) {
    b.push_back(static_cast<uint8_t>(r.type));
    b.push_back(static_cast<uint8_t>(r.payload.size()));
    b.insert(b.end(), r.payload.begin(), r.payload.end());
  }
  return b;
}

Bytes closeNotice(int id) {
  Bytes b;
  appendBig(b, static_cast<uint32_t>(id), 2);
  appendBig(b, 0xDEAD, 2);
  return b;
}

std::optional<ConnectionDatagram> readConnectionDatagram(const Bytes& bytes) {
  if (bytes.size() < 12) return std::nullopt;
  ConnectionDatagram d;
  d.id = static_cast<int>(readBig(bytes, 0, 2));
  d.ack = static_cast<int32_t>(readBig(bytes, 2, 4));
  d.base = static_cast<int32_t>(readBig(bytes, 6, 4));
  // count is read as a signed 16-bit value, so a field of 0x8000 or above is negative and no
  // record is read.
  d.count = static_cast<int16_t>(readBig(bytes, 10, 2));
  size_t at = 12;
  // Reading stops at the first record whose header or payload runs past the end, so a truncated
  // datagram yields the whole records before the cut.
  for (int i = 0; i < d.count && at + 2 <= bytes.size(); ++i) {
    const size_t n = bytes[at + 1];
    if (at + 2 + n > bytes.size()) break;
    d.records.push_back({bytes[at], Bytes(bytes.begin() + static_cast<long>(at + 2),
                                          bytes.begin() + static_cast<long>(at + 2 + n))});
    at += 2 + n;
  }
  return d;
}

bool waitReadable(int descriptor, int millis) {
  pollfd p{descriptor, POLLIN, 0};
  // True only when poll reports the descriptor readable within millis. A time-out, an error or an
  // event other than POLLIN gives false, and millis 0 checks without waiting.
  return poll(&p, 1, millis) == 1 && (p.revents & POLLIN) != 0;
}

UdpProbe::UdpProbe(uint32_t host) : host_(host) {
  fd_ = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd_ < 0) fatal("probe socket");
  // Non-blocking, so recvfrom in receive returns at once instead of waiting.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  // Port 0 lets the system choose a free port, which getsockname then reads back into port_.
  sockaddr_in at = socketAddress(host, 0);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) fatal("probe bind");
  socklen_t length = sizeof at;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length);
  port_ = ntohs(at.sin_port);
}

UdpProbe::~UdpProbe() { close(fd_); }

void UdpProbe::sendTo(const Bytes& bytes, int port, uint32_t host) const {
  ovix_platform::checkDestination(host);
  const sockaddr_in to = socketAddress(host, port);
  if (sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to) != static_cast<ssize_t>(bytes.size())) {
    fatal("probe send");
  }
}

std::optional<Datagram> UdpProbe::receive(int millis) const {
  if (!waitReadable(fd_, millis)) return std::nullopt;
  // One buffer for the largest datagram, filled afresh by each call: zeroing 64 KiB per
  // datagram is what a busy far end would spend its time on.
  thread_local Bytes scratch(65536);
  Datagram d;
  sockaddr_in from{};
  socklen_t length = sizeof from;
  const ssize_t n =
      recvfrom(fd_, scratch.data(), scratch.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
  if (n < 0) return std::nullopt;
  d.bytes.assign(scratch.begin(), scratch.begin() + n);
  d.address = ntohl(from.sin_addr.s_addr);
  d.port = ntohs(from.sin_port);
  return d;
}

std::vector<Datagram> UdpProbe::drain() const {
  std::vector<Datagram> all;
  while (std::optional<Datagram> d = receive(0)) all.push_back(std::move(*d));
  return all;
}

int RecordingSockets::send(int descriptor, const void* bytes, int length, uint32_t address,
                           int port) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  // The datagram is logged before it is passed on, so a send that the inner sockets fail still
  // appears in sent.
  sent.push_back({Bytes(b, b + length), address, port});
  return inner_.send(descriptor, bytes, length, address, port);
}

// A test frame here only runs the engine's posted tasks.
void runFrame() { ovix_System::runPosted(); }

}  // namespace ovix_test
