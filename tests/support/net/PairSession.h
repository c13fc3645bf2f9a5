// The smallest session kind: one socket, one connection to a fixed remote address, and
// a match as soon as it starts. Two of them talk to each other (directly or through the
// lossy relay) the way two matched players do, so the connection, the peer and the code
// above them can be tested without a search. Game data travels as messages of type 5;
// the test can watch or handle every message and every closing through two hooks.
//
// It ticks as sessions do, as a task of the task queue: run frames with runFrame. End a
// test with shutDown, which also breaks the session-peer cycle.
#pragma once

#include <functional>

#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/net/SocketAddress.h"
#include "tests/support/net/NetTestSupport.h"

namespace ovix_test {

class PairSession : public ovix_net_Session {
 public:
  static constexpr jint kGameData = 5;

  // The peer it makes will have `side`; the socket is bound to host with a port of the
  // system's choosing.
  explicit PairSession(jint side, uint32_t host = kLoopback);

  // Binds the socket to `localPort` (0: one of the system's choosing); false when it
  // cannot be bound. start binds it when needed.
  bool open(jint localPort = 0);
  jint port() const { return socket->getPort(); }
  ovix_net_SocketAddress__ref address() const;
  // Where start connects, and the connection id both sides use.
  void connectTo(jint host, jint port, jint id);

  bool isAvailable() override { return true; }
  // Opens the connection, matches at once (state 4), fires event 1 with a new peer and
  // starts the tick.
  void start(const ovix_net_GameInfo__ref& info) override;
  void stop() override;
  void disconnect() override;
  void send(const ovix_PacketBuffer__ref& buffer) override;
  // One datagram of these bytes as they are, from its socket to where start connects: what
  // a faulty or hostile player's program might send.
  void sendRaw(const Bytes& bytes);
  // The hook first, when set; then game data goes to the peer.
  void onMessage(const ovix_net_Connection__ref& connection, jint type,
                 const ovix_PacketBuffer__ref& payload) override;
  // The hook first, when set; then a matched connection's loss ends the link.
  void onClosed(const ovix_net_Connection__ref& connection, jint reason) override;
  bool hasSockets() override { return socket->descriptor != -1; }
  void pollNetwork() override;
  void closeSockets() override { socket->close(); }

  // Stops, drops the peer and closes the socket; run a frame after it so that a pending
  // tick ends too.
  void shutDown();

  std::function<void(const ovix_net_Connection__ref&, jint, const ovix_PacketBuffer__ref&)>
      messageHook;
  std::function<void(const ovix_net_Connection__ref&, jint)> closedHook;

  jint side;
  ovix_net_NetworkInterface__ref networkInterface;
  ovix_net_DatagramSocket__ref socket;
  ovix_net_Connection__ref connection;
  ovix_PacketBuffer__ref receiveBuffer;
  ovix_net_SocketAddress__ref remote;
  jint connectionId = 0;
};

// Two pair sessions on loopback, connected to each other (or each to one side of a
// relay) and started; both matched after construction.
struct SessionPair {
  SessionPair();
  ~SessionPair();
  // Points each session at the given port instead of at the other session.
  void connectVia(int portForA, int portForB);
  void start();

  ovix_net_Session__ref aRef;
  ovix_net_Session__ref bRef;
  PairSession& a;
  PairSession& b;
};

}  // namespace ovix_test
