/*
 * Implements the pair session and the pair built from two of them. Construction leaves the socket
 * unbound and the connection closed; open or start binds the socket, and start opens the
 * connection to the remote that connectTo set and matches at once. Each tick, pollNetwork feeds
 * arriving datagrams to the connection before ticking it, and the connection calls back into
 * onMessage and onClosed, which go to the test's hooks first and then to the peer.
 */
#include "tests/support/net/PairSession.h"

#include "engine/net/GameInfo.h"
#include "engine/net/MessageQueue.h"

namespace ovix_test {

PairSession::PairSession(jint side, uint32_t host)
    : side(side),
      networkInterface(make<ovix_net_NetworkInterface>()),
      socket(make<ovix_net_DatagramSocket>()),
      connection(make<ovix_net_Connection>(this)),
      receiveBuffer(make<ovix_PacketBuffer>(ovix_net_Connection::kDatagramSize)),
      remote(make<ovix_net_SocketAddress>()) {
  networkInterface->address = static_cast<jint>(host);
}

bool PairSession::open(jint localPort) {
  if (!socket->open(make<ovix_net_SocketAddress>(networkInterface->address, localPort), false,
                    false)) {
    socket->close();
    return false;
  }
  return true;
}

ovix_net_SocketAddress__ref PairSession::address() const {
  return make<ovix_net_SocketAddress>(networkInterface->address, port());
}

void PairSession::connectTo(jint host, jint port, jint id) {
  remote->set(host, port);
  connectionId = id;
}

void PairSession::start(const ovix_net_GameInfo__ref&) {
  // A socket bound earlier by open is kept; only an unbound one is bound here, to a port of the
  // system's choosing, and a failed bind ends the start with an error event and no match.
  if (!hasSockets() && !open()) {
    fireEvent(kEventError, nullptr);
    return;
  }
  // Closing first drops any earlier link, so a second start opens the connection afresh with the
  // current remote and id.
  connection->close(true);
  connection->open(networkInterface, socket, remote, connectionId);
  state = kMatched;
  peer = make<ovix_net_Peer>(ovix_net_Session__ref(this), side);
  postTick();
  // The matched event comes last, after the state, peer and tick are set, so its handlers see a
  // complete match.
  fireEvent(kEventMatched, peer);
}

void PairSession::stop() {
  state = kIdle;
  connection->close(true);
}

void PairSession::disconnect() {
  state = kIdle;
  // Unlike stop, disconnect also lets go of the peer.
  releasePeer();
  connection->close(true);
}

void PairSession::send(const ovix_PacketBuffer__ref& buffer) {
  // Data given before start or after a close is dropped without notice.
  if (connection->isOpen) connection->sendMessage(kGameData, buffer);
}

void PairSession::sendRaw(const Bytes& bytes) { socket->send(packetOf(bytes), remote); }

void PairSession::onMessage(const ovix_net_Connection__ref& c, jint type,
                            const ovix_PacketBuffer__ref& payload) {
  if (messageHook) messageHook(c, type, payload);
  // The hook sees every message, but only game data on this session's own connection, while
  // matched, reaches the peer.
  if (type == kGameData && state == kMatched && c.get() == connection.get()) {
    deliverToPeer(c, payload);
  }
}

void PairSession::onClosed(const ovix_net_Connection__ref& c, jint reason) {
  if (closedHook) closedHook(c, reason);
  if (state == kMatched && c.get() == connection.get()) endLink(reason);
}

void PairSession::pollNetwork() {
  drainDatagrams(*socket, receiveBuffer, [this](jint id, const ovix_net_SocketAddress__ref& sender) {
    // Datagrams with another id or from another sender are skipped; the tick comes after the
    // reads, so it acts on what just arrived.
    if (connection->carries(id, *sender)) connection->receive(receiveBuffer);
  });
  connection->tick();
}

void PairSession::shutDown() {
  // The hooks are cleared first, so the closing that stop causes reaches no test code.
  messageHook = nullptr;
  closedHook = nullptr;
  stop();
  peer = nullptr;
  socket->close();
}

// aRef and bRef own the two sessions; a and b are plain references into them, set from the refs
// declared before them.
SessionPair::SessionPair()
    : aRef(make<PairSession>(0)),
      bRef(make<PairSession>(1)),
      a(*static_cast<PairSession*>(aRef.get())),
      b(*static_cast<PairSession*>(bRef.get())) {
  a.open();
  b.open();
  // Both sides use the same connection id and each names the other's bound port, so starting both
  // matches them directly.
  a.connectTo(static_cast<jint>(kLoopback), b.port(), 0x2009);
  b.connectTo(static_cast<jint>(kLoopback), a.port(), 0x2009);
}

SessionPair::~SessionPair() {
  a.shutDown();
  b.shutDown();
  // The pending ticks find both sessions idle and end.
  runFrame();
}

void SessionPair::connectVia(int portForA, int portForB) {
  // Only the ports change; the host stays loopback.
  a.remote->port = portForA;
  b.remote->port = portForB;
}

void SessionPair::start() {
  a.start(nullptr);
  b.start(nullptr);
}

}  // namespace ovix_test
