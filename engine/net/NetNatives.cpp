/*
 * Gives the base SocketBackend its operations that do nothing, keeps the one set of back-end
 * slots, and implements the natives that copy values between the engine's socket, address,
 * interface and buffer objects and those slots. Send and receive work on a buffer's [position,
 * limit) range. Receive moves the position by the datagram's length and reports the sender through
 * the socket's own sender-address object, which each call overwrites. Host names are checked
 * twice: by hostNameBytes on the main thread, and again before the look-up. Random bytes come from
 * the slot when it succeeds, otherwise from a mix of clock and counter.
 */
#include "engine/net/NetNatives.h"

#include "engine/net/DatagramSocket.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/String.h"
#include "runtime/System.h"

namespace ovix_net {

// The null back end: the base class's operations.
int SocketBackend::open(uint32_t, int, bool, bool, int*) { return -1; }
void SocketBackend::close(int) {}
int SocketBackend::send(int, const void*, int, uint32_t, int) { return -1; }
int SocketBackend::receive(int, void*, int, uint32_t*, int*) { return -1; }

NetBackends& netBackends() {
  // A function-local static, so there is one set of slots for the process, built on the first
  // call.
  static NetBackends slots;
  return slots;
}

SocketBackend& sockets() { return netBackends().sockets.get(); }

}  // namespace ovix_net

namespace {

// A name server accepts no longer name.
constexpr size_t kMaxHostName = 253;
constexpr uint32_t kLoopbackHost = 0x7F000001;

// One step of a 64-bit mixer (splitmix64): every input bit reaches every output bit.
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void nativeNetInit() { ovix_net::sockets().netInit(); }

uint32_t getLocalIPv4(const std::vector<ovix_net::InterfaceAddress>& list, uint32_t* broadcast) {
  *broadcast = 0;
  for (const ovix_net::InterfaceAddress& entry : list) {
    // Entries without an IPv4 address are skipped, and so is the loopback host. The first
    // remaining entry wins even without the broadcast flag, and then broadcast stays 0.
    if (!entry.ipv4 || entry.address == kLoopbackHost) continue;
    if (entry.broadcastFlag) *broadcast = entry.broadcast;
    return entry.address;
  }
  return 0;
}

void nativeGetLocalAddress(ovix_net_NetworkInterface& record) {
  uint32_t broadcast = 0;
  const uint32_t address = getLocalIPv4(ovix_net::netBackends().interfaces(), &broadcast);
  record.address = static_cast<jint>(address);
  record.broadcast = static_cast<jint>(broadcast);
}

bool nativeUdpOpen(ovix_net_DatagramSocket& socket, const ovix_net_SocketAddress& address,
                   bool allowBroadcast, bool reuseAddress) {
  int boundPort = 0;
  const int descriptor =
      ovix_net::sockets().open(static_cast<uint32_t>(address.address), address.port,
                               allowBroadcast, reuseAddress, &boundPort);
  if (descriptor < 0) return false;
  socket.descriptor = descriptor;
  // When port 0 was asked for, the stored address takes the port that the system chose.
  socket.boundAddress->set(address.address, address.port != 0 ? address.port : boundPort);
  return true;
}

void nativeUdpClose(ovix_net_DatagramSocket& socket) {
  // A socket that is already closed (-1) is left alone, so a second close does nothing.
  if (socket.descriptor == -1) return;
  ovix_net::sockets().close(socket.descriptor);
  socket.descriptor = -1;
}

jint nativeUdpSend(ovix_net_DatagramSocket& socket, const ovix_PacketBuffer& buffer,
                   const ovix_net_SocketAddress& to) {
  if (socket.descriptor == -1) return -1;
  const jint n = buffer.remaining();
  if (n < 0) return -1;
  return ovix_net::sockets().send(socket.descriptor, n > 0 ? buffer.current() : nullptr, n,
                                  static_cast<uint32_t>(to.address), to.port);
}

ovix_net_SocketAddress__ref nativeUdpReceive(ovix_net_DatagramSocket& socket,
                                             ovix_PacketBuffer& buffer) {
  if (socket.descriptor == -1 || !buffer.array) return nullptr;
  const jint room = buffer.remaining();
  if (room < 0) return nullptr;
  uint32_t address = 0;
  int port = 0;
  const int n = ovix_net::sockets().receive(socket.descriptor, buffer.current(), room, &address,
                                            &port);
  // A count above the room is treated as a failure, so the position never moves past the limit.
  if (n < 0 || n > room) return nullptr;
  buffer.pos += n;
  socket.senderAddress->set(static_cast<jint>(address), port);
  return socket.senderAddress;
}

std::optional<std::string> hostNameBytes(const java_lang_String__ref& name) {
  if (!name) return std::nullopt;
  const std::u16string_view units = name->view();
  // A NUL would end the name early and a unit above 0xFF would lose its high byte: either
  // way another host would be looked up.
  if (units.empty() || units.size() > kMaxHostName) return std::nullopt;
  std::string bytes;
  bytes.reserve(units.size());
  // Each UTF-16 unit becomes one byte: "host" gives 4 bytes, while a single unit of 0x100 rejects
  // the whole name.
  for (char16_t c : units) {
    if (c == 0 || c > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

jint nativeResolveHost(const std::string& name) {
  // The same limits as in hostNameBytes are checked again, so a string that never went through
  // that check is still refused.
  if (name.empty() || name.size() > kMaxHostName || name.find('\0') != std::string::npos) {
    return 0;
  }
  return static_cast<jint>(ovix_net::netBackends().lookUpHost(name));
}

void nativeRandomBytes(jbyte* out, jint count) {
  if (count <= 0) return;
  if (ovix_net::netBackends().randomBytes(out, static_cast<size_t>(count))) return;
  static uint64_t counter = 0;
  // The counter is mixed before it meets the clock, so two calls in the same millisecond start
  // from different states.
  uint64_t state = mix(static_cast<uint64_t>(java_lang_System::currentTimeMillis()) ^
                       mix(++counter));
  for (jint i = 0; i < count; ++i) {
    // The state is mixed again every 8 bytes, and its bytes are handed out lowest first. E.g. a
    // count of 10 mixes at i 0 and at i 8.
    if (i % 8 == 0) state = mix(state);
    out[i] = static_cast<jbyte>(state >> (8 * (i % 8)));
  }
}
