// The far end of one reliable connection played by a test on a raw loopback socket: it
// sends message records under the connection's id, one datagram each and each once (the
// loopback loses nothing), acknowledging what it took, and reads back the records and
// the close notice that the session sends it. It can also send an announcement of the
// local network. It shares no code with the engine's connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/net/NetTestSupport.h"

namespace ovix_test {

class FarEnd {
 public:
  explicit FarEnd(uint32_t host = kLoopback);

  int port() const { return socket_.port(); }
  uint32_t host() const { return socket_.host(); }
  // Where its records go, and under which connection id; starts a fresh exchange.
  void connect(uint32_t address, int port, int id);

  void send(int type, const Bytes& payload = {});
  void sendNotice();
  void sendRaw(const Bytes& bytes);
  // A local-network announcement, broadcast to 127.255.255.255:35497.
  void announce(const std::string& name, int32_t gameId, int sessionId);
  void broadcastRaw(const Bytes& bytes);

  // Waits up to `millis` for datagrams, then takes every waiting one under the id: the
  // records new to this end, in order. A close notice sets `closed`.
  std::vector<WireRecord> take(int millis = 0);
  // Every record taken so far.
  std::vector<WireRecord> taken;
  bool closed = false;

 private:
  UdpProbe socket_;
  uint32_t address_ = 0;
  int port_ = 0;
  int id_ = 0;
  int32_t sent_ = 0;
  int32_t received_ = 0;
};

// An announcement's bytes: magic, version, name length, name, game id, session id.
Bytes announcement(const std::string& name, int32_t gameId, int sessionId);

}  // namespace ovix_test
