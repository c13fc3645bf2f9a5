/*
 * Carries out the test's end of one connection. connect resets the sequence counters and the
 * record log. send wraps each record in its own datagram, carrying the current acknowledgement.
 * take drains the probe socket and keeps only records past what was already received.
 * Announcements leave by broadcast from the same socket, which the constructor allows to
 * broadcast.
 */
#include "tests/support/net/FarEnd.h"

#include <sys/socket.h>

namespace ovix_test {

namespace {
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFF;
constexpr int kAnnouncePort = 35497;
}  // namespace

FarEnd::FarEnd(uint32_t host) : socket_(host) {
  const int on = 1;
  // Without SO_BROADCAST a send to the broadcast address fails, and UdpProbe::sendTo aborts on any
  // send that is not whole.
  setsockopt(socket_.descriptor(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

void FarEnd::connect(uint32_t address, int port, int id) {
  address_ = address;
  port_ = port;
  id_ = id;
  sent_ = 0;
  received_ = 0;
  closed = false;
  taken.clear();
}

void FarEnd::send(int type, const Bytes& payload) {
  // ack is the count of records taken so far and base is this record's sequence. For example,
  // after two sends and three records taken, the next send carries ack 3 and base 2.
  sendRaw(connectionDatagram(id_, received_, sent_, 1, {{type, payload}}));
  ++sent_;
}

void FarEnd::sendNotice() { sendRaw(closeNotice(id_)); }

void FarEnd::sendRaw(const Bytes& bytes) { socket_.sendTo(bytes, port_, address_); }

void FarEnd::announce(const std::string& name, int32_t gameId, int sessionId) {
  broadcastRaw(announcement(name, gameId, sessionId));
}

void FarEnd::broadcastRaw(const Bytes& bytes) {
  socket_.sendTo(bytes, kAnnouncePort, kLoopbackBroadcast);
}

std::vector<WireRecord> FarEnd::take(int millis) {
  std::vector<WireRecord> fresh;
  if (millis > 0) waitReadable(socket_.descriptor(), millis);
  for (const Datagram& d : socket_.drain()) {
    if (d.bytes.size() < 2 || static_cast<int>(readBig(d.bytes, 0, 2)) != id_) continue;
    const std::optional<ConnectionDatagram> in = readConnectionDatagram(d.bytes);
    // readConnectionDatagram fails only below 12 bytes, so any shorter datagram under this id,
    // such as a 4-byte close notice, marks the exchange closed.
    if (!in) {
      closed = true;
      continue;
    }
    int32_t seq = in->base;
    for (const WireRecord& r : in->records) {
      // Records run in consecutive sequences from base, and those below received_ are repeats. For
      // example, with received_ 5 and base 3 with three records, sequences 3 and 4 are skipped, 5
      // is kept, and received_ becomes 6.
      if (seq++ < received_) continue;
      received_ = seq;
      fresh.push_back(r);
    }
  }
  taken.insert(taken.end(), fresh.begin(), fresh.end());
  return fresh;
}

Bytes announcement(const std::string& name, int32_t gameId, int sessionId) {
  Bytes b;
  appendBig(b, 0xFACE2009u, 4);
  b.push_back(2);
  b.push_back(static_cast<uint8_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  appendBig(b, static_cast<uint32_t>(gameId), 4);
  appendBig(b, static_cast<uint32_t>(sessionId), 2);
  return b;
}

}  // namespace ovix_test
