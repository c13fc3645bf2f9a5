#include "tests/support/net/RendezvousStandIn.h"

#include <arpa/inet.h>

#include <utility>

namespace ovix_test {
namespace {

constexpr int kJoin = 1;
constexpr int kReply = 2;
constexpr int32_t kJoinMagic = 0x19732531;
constexpr int kJoinVersion = 2;
// The client's pacing, copied from what the wire asks of a connection side: records
// resent every few ticks, an idle side heard every 30, a silent one given up after 180.
constexpr long kResendTicks = 4;
constexpr long kKeepAliveTicks = 30;
constexpr long kSilenceTicks = 180;
// Datagrams taken in one tick at the most: a tick that could not keep up with what comes
// in would otherwise never end, and the rest waits for the next.
constexpr int kDatagramsPerTick = 64;

// Each endpoint takes 8 bytes: a two-byte 4, the four-byte address and the two-byte port. A whole
// reply is therefore 1 + 2 + 4 × 8 = 35 bytes, the header's kReplySize.
void appendEndpoint(Bytes& b, const Endpoint& e) {
  appendBig(b, 4, 2);
  appendBig(b, e.address, 4);
  appendBig(b, static_cast<uint32_t>(e.port), 2);
}

// Reads a join request's fields in order; false when it is cut short or not one.
bool readJoin(const Bytes& p, Join& j) {
  size_t at = 0;
  auto need = [&](size_t n) { return at + n <= p.size(); };
  auto text = [&](std::string& out) {
    if (!need(2)) return false;
    const size_t n = readBig(p, at, 2);
    at += 2;
    if (!need(n)) return false;
    out.assign(p.begin() + static_cast<long>(at), p.begin() + static_cast<long>(at + n));
    at += n;
    return true;
  };
  if (!need(5) || static_cast<int32_t>(readBig(p, 0, 4)) != kJoinMagic || p[4] != kJoinVersion) {
    return false;
  }
  at = 5;
  // After the two texts come 22 fixed bytes: param2 and param1 (one byte each), then gameId,
  // rating and param3 (four each). The bytes at at+14 and at+15 are not read, and the reported
  // address and port lie at at+16 and at+20, as in appendEndpoint's layout.
  if (!text(j.name) || !text(j.clientInfo) || !need(2 + 12 + 8)) return false;
  j.param2 = p[at];
  j.param1 = p[at + 1];
  j.gameId = static_cast<int32_t>(readBig(p, at + 2, 4));
  j.rating = static_cast<int32_t>(readBig(p, at + 6, 4));
  j.param3 = static_cast<int32_t>(readBig(p, at + 10, 4));
  j.reported = {readBig(p, at + 16, 4), static_cast<int>(readBig(p, at + 20, 2))};
  // A join with trailing bytes after the 22 is not taken.
  return at + 22 == p.size();
}

}  // namespace

RendezvousStandIn::RendezvousStandIn(const StandInSwitches& switches, uint32_t host)
    : switches_(switches), socket_(host), random_(switches.seed) {}

RendezvousStandIn::ClientList::iterator RendezvousStandIn::find(const Endpoint& from, int id) {
  for (auto c = clients_.begin(); c != clients_.end(); ++c) {
    if (c->from == from && c->id == id) return c;
  }
  return clients_.end();
}

void RendezvousStandIn::tick() {
  ++tick_;
  for (int n = 0; n < kDatagramsPerTick; ++n) {
    const std::optional<Datagram> d = socket_.receive(0);
    if (!d) break;
    handle(*d);
  }
  // A held reply finds its client by endpoint and id, so one whose client was closed meanwhile is
  // simply dropped.
  for (auto h = held_.begin(); h != held_.end();) {
    if (h->due > tick_) {
      ++h;
      continue;
    }
    auto c = find(h->to, h->id);
    if (c != clients_.end()) queueReply(*c, std::move(h->reply));
    h = held_.erase(h);
  }
  for (auto c = clients_.begin(); c != clients_.end();) {
    // A silent client is forgotten without a notice.
    if (tick_ - c->lastHeard > kSilenceTicks) {
      c = clients_.erase(c);
      continue;
    }
    if (!switches_.silent && tick_ >= c->nextSend) send(*c);
    ++c;
  }
}

void RendezvousStandIn::handle(const Datagram& d) {
  if (d.bytes.size() < 2) return;
  const Endpoint from{d.address, d.port};
  const std::optional<ConnectionDatagram> in = readConnectionDatagram(d.bytes);
  auto c = find(from, static_cast<int>(readBig(d.bytes, 0, 2)));
  // Anything shorter than a header is the client's goodbye.
  if (!in) {
    if (c != clients_.end()) {
      ++notices_;
      clients_.erase(c);
    }
    return;
  }
  if (c == clients_.end()) {
    Client fresh;
    fresh.from = from;
    fresh.id = in->id;
    fresh.nextSend = tick_;
    clients_.push_back(std::move(fresh));
    c = std::prev(clients_.end());
  }
  c->lastHeard = tick_;
  // An ack past what was sent (base 3 with 2 pending allows up to 5), or a base past what was
  // received, cannot be continued, so the side is closed.
  if (in->ack > c->base + static_cast<int32_t>(c->pending.size()) || in->base > c->received) {
    if (!switches_.silent) sendNotice(*c);
    clients_.erase(c);
    return;
  }
  while (c->base < in->ack) {
    c->pending.erase(c->pending.begin());
    ++c->base;
  }
  // Duplicates are skipped. With received 5 and in->base 3, three records get seqs 3, 4 and 5;
  // only 5 is delivered, and received becomes 6.
  int32_t seq = in->base;
  for (const WireRecord& r : in->records) {
    if (seq++ < c->received) continue;
    c->received = seq;
    // On false, deliver has already erased c, so c must not be touched.
    if (!deliver(c, r)) return;
  }
  // What came is acknowledged at once.
  if (in->count > 0) c->nextSend = tick_;
}

bool RendezvousStandIn::deliver(ClientList::iterator c, const WireRecord& r) {
  if (r.type != kJoin) return true;
  Join j;
  if (!readJoin(r.payload, j)) return true;
  j.connectionId = c->id;
  j.observed = c->from;
  // A join is stored before any switch is consulted, so joins() lists it even when silent or
  // neverPair.
  joins_.push_back(j);
  c->join = joins_.size() - 1;
  if (switches_.silent || switches_.neverPair) return true;
  // received already counts the join, so send acknowledges it before the notice closes the side.
  if (switches_.closeAfterAck) {
    send(*c);
    sendNotice(*c);
    clients_.erase(c);
    return false;
  }
  c->waiting = true;
  // Clients are scanned oldest first, and the first match becomes side 0. Only the waiting flag
  // keeps clients without a join of their own out of the match.
  for (Client& other : clients_) {
    const Join& o = joins_[other.join];
    if (&other != &*c && other.waiting && o.name == j.name && o.gameId == j.gameId &&
        !(other.from == c->from)) {
      pair(other, *c);
      break;
    }
  }
  return true;
}

void RendezvousStandIn::pair(Client& a, Client& b) {
  a.waiting = false;
  b.waiting = false;
  const int peerId = std::uniform_int_distribution<int>(0, 0xFFFF)(random_);
  const Join& ja = joins_[a.join];
  const Join& jb = joins_[b.join];
  queueReply(a, replyFor(0, peerId, ja, jb));
  Bytes second = replyFor(1, peerId, ja, jb);
  // repliesSent counts a held reply only when tick queues it.
  if (switches_.holdSecondReply > 0) {
    held_.push_back({tick_ + switches_.holdSecondReply, b.from, b.id, std::move(second)});
  } else {
    queueReply(b, std::move(second));
  }
}

Bytes RendezvousStandIn::replyFor(int side, int peerId, const Join& a, const Join& b) const {
  Bytes r{static_cast<uint8_t>(side)};
  appendBig(r, static_cast<uint32_t>(peerId), 2);
  const Endpoint pairs[4] = {a.reported, a.observed, b.reported, b.observed};
  for (int i = 0; i < 4; ++i) appendEndpoint(r, switches_.rewrite[i].value_or(pairs[i]));
  // This only shortens: 10 keeps 10 bytes, and 35 or more leaves the reply whole.
  if (switches_.cutReplyTo >= 0 && static_cast<size_t>(switches_.cutReplyTo) < r.size()) {
    r.resize(static_cast<size_t>(switches_.cutReplyTo));
  }
  return r;
}

void RendezvousStandIn::queueReply(Client& c, Bytes reply) {
  c.pending.push_back({kReply, std::move(reply)});
  c.nextSend = tick_;
  ++replies_;
}

void RendezvousStandIn::send(Client& c) {
  // The whole window is resent each time, every kResendTicks, until it is acknowledged; an empty
  // window is only an acknowledgement and waits kKeepAliveTicks.
  socket_.sendTo(connectionDatagram(c.id, c.received, c.base, static_cast<int>(c.pending.size()),
                                    c.pending),
                 c.from.port, c.from.address);
  c.nextSend = tick_ + (c.pending.empty() ? kKeepAliveTicks : kResendTicks);
}

void RendezvousStandIn::sendNotice(const Client& c) {
  socket_.sendTo(closeNotice(c.id), c.from.port, c.from.address);
}

std::optional<Endpoint> readEndpoint(const std::string& text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  in_addr a{};
  const std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  if (inet_pton(AF_INET, host.c_str(), &a) != 1 || port.empty() || port.size() > 5 ||
      port.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int p = std::stoi(port);
  if (p > 0xFFFF) return std::nullopt;
  return Endpoint{ntohl(a.s_addr), p};
}

}  // namespace ovix_test
