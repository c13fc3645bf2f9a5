// A rendezvous server of the tests' own, written from what the online session requires
// of one and from the reliable connection's wire, on a raw loopback socket: it shares no
// code with the client, so the client's bytes are checked against an independent reading.
//
// It keeps one connection side per client (connection id and address): acknowledges what
// arrives, resends its own unacknowledged records every few ticks, keeps an idle client
// alive, and closes with the 4-byte notice. It pairs two joins of equal name and game id
// from different addresses and sends each one reply: sides 0 and 1, one random peer
// connection id, pair A = side 0's reported and observed addresses, B = side 1's.
//
// A test ticks it between frames; the program (RendezvousMain.cpp) ticks it by the clock.
// The switches put in the faults a client must survive.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/net/NetTestSupport.h"

namespace ovix_test {

struct Endpoint {
  uint32_t address = 0;
  int port = 0;
  bool operator==(const Endpoint&) const = default;
};

struct StandInSwitches {
  uint32_t seed = 1;
  // Hears and counts, and never sends a byte.
  bool silent = false;
  // Acknowledges and keeps clients alive, and never pairs them.
  bool neverPair = false;
  // Acknowledges a join, then closes its connection with a notice.
  bool closeAfterAck = false;
  // Every reply cut to this many bytes; -1 sends it whole.
  int cutReplyTo = -1;
  // Put in every reply in place of A1, A2, B1, B2.
  std::optional<Endpoint> rewrite[4];
  // Ticks the reply to side 1 waits after side 0's went out.
  int holdSecondReply = 0;
};

// One join request as the stand-in read it.
struct Join {
  int connectionId = 0;
  Endpoint observed;
  std::string name;  // the bytes of the modified UTF-8
  std::string clientInfo;
  int param2 = 0;
  int param1 = 0;
  int32_t gameId = 0;
  int32_t rating = 0;
  int32_t param3 = 0;
  Endpoint reported;
};

class RendezvousStandIn {
 public:
  static constexpr int kReplySize = 35;

  explicit RendezvousStandIn(const StandInSwitches& switches = {}, uint32_t host = kLoopback);

  int port() const { return socket_.port(); }
  // One tick: every waiting datagram handled, due replies queued, due datagrams sent,
  // silent clients forgotten.
  void tick();

  // Every join request read, in order.
  const std::vector<Join>& joins() const { return joins_; }
  int repliesSent() const { return replies_; }
  // Close notices heard from clients.
  int noticesHeard() const { return notices_; }
  // Clients it keeps a connection with.
  size_t clients() const { return clients_.size(); }

 private:
  struct Client {
    Endpoint from;
    int id = 0;
    int32_t received = 0;  // the client's messages taken in order
    int32_t base = 0;      // sequence number of pending.front()
    std::vector<WireRecord> pending;
    long lastHeard = 0;
    long nextSend = 0;
    bool waiting = false;  // joined and not yet paired
    size_t join = 0;       // its entry in joins_
  };
  struct HeldReply {
    long due;
    Endpoint to;
    int id;
    Bytes reply;
  };

  using ClientList = std::list<Client>;

  void handle(const Datagram& d);
  // A message of the client's, in order. False when the client was closed by it.
  bool deliver(ClientList::iterator c, const WireRecord& r);
  void pair(Client& a, Client& b);
  Bytes replyFor(int side, int peerId, const Join& a, const Join& b) const;
  void queueReply(Client& c, Bytes reply);
  void send(Client& c);
  void sendNotice(const Client& c);
  ClientList::iterator find(const Endpoint& from, int id);

  StandInSwitches switches_;
  UdpProbe socket_;
  std::mt19937 random_;
  ClientList clients_;
  std::vector<Join> joins_;
  std::vector<HeldReply> held_;
  long tick_ = 0;
  int replies_ = 0;
  int notices_ = 0;
};

// "HOST:PORT" with a dotted IPv4 host; none when the text is not one.
std::optional<Endpoint> readEndpoint(const std::string& text);

}  // namespace ovix_test
