/*
 * Runs the local-network matchmaking: two datagram sockets, a broadcast announcement sent from
 * afterNetwork, and a pool of reusable connections that onMessage drives through the handshake
 * until match makes a Peer. start moves from kIdle to kSearching, enterHandshake to kHandshake and
 * match to kMatched. onClosed sends a lost handshake back to kSearching, and stop and disconnect
 * return to kIdle. The active connections are the first connectionCount entries of the pool;
 * compact keeps closed entries behind them and closeAll empties the set. receiveBuffer holds
 * incoming datagrams and also the outgoing announcement, while sendBuffer holds the answer and the
 * empty handshake messages.
 */
#include "engine/net/LANSession.h"

#include <utility>

#include "engine/core/StringUtil.h"
#include "engine/core/Strings.h"
#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/GameInfo.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/SocketAddress.h"
#include "engine/net/Strings.h"
#include "runtime/String.h"

StaticRef<ovix_net_LANSession__ref> ovix_net_LANSession::instance;

ovix_net_LANSession__ref ovix_net_LANSession::getInstance(const java_lang_String__ref& name) {
  if (!instance) instance = make<ovix_net_LANSession>(name);
  return instance;
}

ovix_net_LANSession::ovix_net_LANSession(const java_lang_String__ref& sessionName)
    : receiveBuffer(make<ovix_PacketBuffer>(ovix_net_Connection::kDatagramSize)),
      sendBuffer(make<ovix_PacketBuffer>(ovix_net_Peer::kBufferSize)) {
  // A null name becomes empty, so the session then matches only announcements that carry a name of
  // length 0.
  name = sessionName ? sessionName : strings::emptyString.ref();
  // The cut keeps the length within the announcement's one-byte field.
  name = ovix_StringUtil::cutToUnits(name, kMaxNameLength);
  // The pool is filled once here; later searches reopen these connections instead of making new
  // ones.
  for (ovix_net_Connection__ref& c : connections) c = make<ovix_net_Connection>(this);
}

bool ovix_net_LANSession::isAvailable() {
  return ovix_net_NetworkInterface::getLocal()->broadcast != 0;
}

void ovix_net_LANSession::start(const ovix_net_GameInfo__ref& info) {
  // Sockets are opened only once and reused by later starts; if opening fails, the state stays as
  // it was.
  if (!networkInterface && !openSockets()) return;
  state = kSearching;
  gameInfo = info ? info : make<ovix_net_GameInfo>();
  sessionId = freshId(sessionId);
  // 0 makes the first announcement due at the next afterNetwork.
  nextAnnounceTick = 0;
  matchedConnection = nullptr;
  // matchedConnection is already null, so onClosed ignores every connection here, and closing them
  // neither ends a link nor restarts a search.
  closeAll();
}

void ovix_net_LANSession::stop() {
  state = kIdle;
  gameInfo = nullptr;
  // kNever and the null gameInfo both keep afterNetwork from announcing.
  nextAnnounceTick = kNever;
  matchedConnection = nullptr;
  closeAll();
}

void ovix_net_LANSession::disconnect() {
  state = kIdle;
  releasePeer();
  nextAnnounceTick = kNever;
  matchedConnection = nullptr;
  closeAll();
}

void ovix_net_LANSession::send(const ovix_PacketBuffer__ref& buffer) {
  // Outside a match, or once the link has closed, the buffer is dropped without notice.
  if (state == kMatched && matchedConnection && matchedConnection->isOpen) {
    matchedConnection->sendMessage(kGameData, buffer);
  }
}

bool ovix_net_LANSession::openSockets() {
  ovix_net_NetworkInterface__ref local = ovix_net_NetworkInterface::getLocal();
  if (local->broadcast == 0) {
    fireEvent(kEventError, strings::networkUnavailable.ref());
    return false;
  }
  announceSocket = make<ovix_net_DatagramSocket>();
  ownAddress = make<ovix_net_SocketAddress>(local->address, 0);
  listenSocket = make<ovix_net_DatagramSocket>();
  broadcastAddress = make<ovix_net_SocketAddress>(local->broadcast, kPort);
  announceSocket->open(ownAddress, true, false);
  // Bound to any address at kPort, so broadcasts to kPort from every player land here.
  listenSocket->open(make<ovix_net_SocketAddress>(ovix_net_SocketAddress::kAnyAddress, kPort),
                     false, true);
  // Both sockets are closed even if one bound, and networkInterface stays null so that a later
  // start tries again.
  if (!announceSocket->isBound() || !listenSocket->isBound()) {
    announceSocket->close();
    listenSocket->close();
    fireEvent(kEventError, strings::networkUnavailable.ref());
    return false;
  }
  // The port matters: the session's own broadcasts leave from the announce socket, and pollNetwork
  // drops them by matching this address.
  ownAddress->port = announceSocket->getPort();
  networkInterface = local;
  nextAnnounceTick = kNever;
  postTick();
  return true;
}

bool ovix_net_LANSession::hasSockets() { return static_cast<bool>(networkInterface); }

void ovix_net_LANSession::closeSockets() {
  announceSocket->close();
  listenSocket->close();
  networkInterface = nullptr;
}

void ovix_net_LANSession::pollNetwork() {
  // One announcement a tick; the session's own broadcast comes back and is not one.
  receiveBuffer->clear();
  ovix_net_SocketAddress__ref sender = listenSocket->receive(receiveBuffer);
  if (sender && !sender->matches(*ownAddress)) {
    // Flipped so that handleAnnouncement reads what was just received.
    receiveBuffer->flip();
    handleAnnouncement(*receiveBuffer, sender);
  }
  // Before the drain, so that newConnection's entry at connectionCount is a closed one and
  // findConnection sees only active ones.
  compact();
  // Connection traffic arrives on the announce socket, the socket each connection is opened with
  // in newConnection.
  drainDatagrams(*announceSocket, receiveBuffer,
                 [this](jint id, const ovix_net_SocketAddress__ref& from) { takeDatagram(id, from); });
  // Handshake messages handled in the drain may have closed connections.
  compact();
  // A connection's end may end the match or restart the search, which empties the set.
  for (jint i = 0; i < connectionCount; ++i) {
    ovix_net_Connection__ref c = connections[i];
    c->tick();
  }
}

void ovix_net_LANSession::afterNetwork() {
  if (tickCount < nextAnnounceTick || !gameInfo) return;
  // Due again 50 ticks later: at tickCount 100, the next one goes at 150.
  nextAnnounceTick = tickCount + kAnnounceInterval;
  // receiveBuffer is free for sending because this tick's receives are done.
  ovix_PacketBuffer& out = *receiveBuffer;
  out.clear();
  out.putInt(kMagic);
  out.put(kVersion);
  out.putShortString(name);
  out.putInt(gameInfo->gameId);
  out.putShort(sessionId);
  out.flip();
  announceSocket->send(receiveBuffer, broadcastAddress);
}

void ovix_net_LANSession::handleAnnouncement(ovix_PacketBuffer& datagram,
                                             const ovix_net_SocketAddress__ref& sender) {
  if (state != kSearching || !gameInfo) return;
  // Every field is checked to lie inside the datagram before it is read, so that no
  // datagram from the network can cost more than itself.
  const jint length = name->length();
  // 12 bytes of fields around the name: 4 magic, 1 version, 1 length, 4 game id and 2 session id.
  // A name of 3 characters needs 15 bytes.
  if (datagram.remaining() < length + kAnnouncementOverhead) return;
  // Each read happens only if the one before it matched, so a name of another length is turned
  // away before any name byte is compared.
  if (datagram.getInt() != kMagic || datagram.get() != kVersion ||
      datagram.getUnsignedByte() != length || !nameMatches(datagram, datagram.pos, length)) {
    return;
  }
  // nameMatches reads without moving pos, so the name is skipped here.
  datagram.pos += length;
  if (datagram.getInt() != gameInfo->gameId) return;
  const jint id = datagram.getUnsignedShort();
  // A repeated announcement of a player already answered: a second connection to the
  // same address and id would take the first one's datagrams.
  if (findConnection(id, *sender)) return;
  // With all 8 entries busy, no answer is sent; the announcement comes again 50 ticks later.
  ovix_net_Connection__ref c = newConnection(sender, id);
  if (!c) return;
  ovix_PacketBuffer& out = *sendBuffer;
  out.clear();
  out.put(gameInfo->param2);
  out.put(gameInfo->param1);
  out.putInt(gameInfo->gameId);
  out.putInt(gameInfo->param3);
  out.flip();
  // The connection carries the announcer's session id, as every handshake message must.
  c->sendMessage(kAnswer, sendBuffer);
  // A player that has answered holds back its own announcement.
  nextAnnounceTick = tickCount + kAnnounceInterval;
}

bool ovix_net_LANSession::nameMatches(const ovix_PacketBuffer& datagram, jint at,
                                      jint length) const {
  const jbyte* bytes = datagram.array->data + at;
  for (jint i = 0; i < length; ++i) {
    // The cast keeps the low byte: character 0x00E9 gives byte -23, the same as the byte 0xE9 sent
    // for it.
    if (static_cast<jbyte>(name->charAt(i)) != bytes[i]) return false;
  }
  return true;
}

void ovix_net_LANSession::takeDatagram(jint id, const ovix_net_SocketAddress__ref& sender) {
  ovix_net_Connection__ref c = findConnection(id, *sender);
  // A player answering this search's announcement.
  if (!c && state == kSearching && id == sessionId) c = newConnection(sender, id);
  // receiveBuffer still holds the datagram whose id was read.
  if (c) c->receive(receiveBuffer);
}

ovix_net_Connection__ref ovix_net_LANSession::newConnection(
    const ovix_net_SocketAddress__ref& sender, jint id) {
  if (connectionCount >= kPoolSize) return nullptr;
  // After compact, the entry at connectionCount is a closed one and can be reopened.
  ovix_net_Connection__ref c = connections[connectionCount];
  c->open(networkInterface, announceSocket, sender, id);
  connectionCount += 1;
  return c;
}

ovix_net_Connection__ref ovix_net_LANSession::findConnection(
    jint id, const ovix_net_SocketAddress& remote) const {
  for (jint i = 0; i < connectionCount; ++i) {
    if (connections[i]->carries(id, remote)) return connections[i];
  }
  return nullptr;
}

void ovix_net_LANSession::compact() {
  jint i = 0;
  while (i < connectionCount) {
    if (connections[i]->isOpen) {
      ++i;
      continue;
    }
    connectionCount -= 1;
    // The closed entry moves to the end and i stays, so the entry swapped in is checked next. For
    // [open, closed, open] with a count of 3, i = 1 swaps with 2, leaving [open, open, closed] and
    // a count of 2.
    std::swap(connections[i], connections[connectionCount]);
  }
}

void ovix_net_LANSession::closeAll() {
  for (jint i = 0; i < connectionCount; ++i) {
    ovix_net_Connection__ref c = connections[i];
    c->close(true);
  }
  // The entries stay in the pool to be reopened.
  connectionCount = 0;
}

void ovix_net_LANSession::reject(const ovix_net_Connection__ref& connection) {
  // onClosed comes first, so that rejecting the handshake's connection sends the search on and
  // rejecting the partner ends the link.
  onClosed(connection, kClosedByOther);
  connection->close(true);
}

void ovix_net_LANSession::onMessage(const ovix_net_Connection__ref& connection, jint type,
                                    const ovix_PacketBuffer__ref& payload) {
  switch (type) {
    case kAnswer:
      // A matched session takes no new partner; staying matched keeps the link's loss
      // reported.
      if (state == kMatched) {
        reject(connection);
        return;
      }
      // The answerer's game info is read and not used; a short one throws here.
      payload->get();
      payload->get();
      payload->getInt();
      payload->getInt();
      if (!settleCrossedHandshake(connection)) return;
      queueEmpty(connection, kAccept);
      enterHandshake(connection);
      return;
    case kAccept:
      // Message 2 reaches the answerer, which is still searching; in any other state the
      // connection is rejected.
      if (!inState(connection, kSearching)) return;
      queueEmpty(connection, kConfirm);
      enterHandshake(connection);
      return;
    case kConfirm:
      if (!inState(connection, kHandshake)) return;
      queueEmpty(connection, kConfirmed);
      // The announcer gets message 3 and becomes side 0; the answerer becomes side 1 on message 4.
      match(connection, 0);
      return;
    case kConfirmed:
      if (!inState(connection, kHandshake)) return;
      match(connection, 1);
      return;
    case kGameData:
      // Only the partner's data: a stranger's would land in the peer's queue.
      if (state == kMatched && connection.get() == matchedConnection.get()) {
        deliverToPeer(connection, payload);
      }
      return;
    default:
      return;
  }
}

bool ovix_net_LANSession::inState(const ovix_net_Connection__ref& connection, jint expected) {
  if (state == expected) return true;
  reject(connection);
  return false;
}

bool ovix_net_LANSession::settleCrossedHandshake(const ovix_net_Connection__ref& connection) {
  if (connection->id != sessionId) return true;
  // Two players that answered each other's announcements hold two connections between
  // them; both keep the one announced under the smaller session id, or each would take
  // the other's message 2 in state 3 and reject it.
  for (jint i = 0; i < connectionCount; ++i) {
    ovix_net_Connection__ref other = connections[i];
    // The others that count are this player's answers to the same address, held under that
    // player's own id.
    if (other.get() == connection.get() || !other->isOpen || other->id == sessionId ||
        !other->remoteAddress->matches(*connection->remoteAddress)) {
      continue;
    }
    // With this session's id 10 and the other 20, the connection announced under 10 is kept and
    // the other is closed; when the other's id is the smaller, this connection is the one
    // rejected.
    if (sessionId < other->id) {
      // Cleared first, so that enterHandshake takes the connection that was kept.
      if (other.get() == matchedConnection.get()) matchedConnection = nullptr;
      other->close(true);
      return true;
    }
    reject(connection);
    return false;
  }
  return true;
}

void ovix_net_LANSession::enterHandshake(const ovix_net_Connection__ref& connection) {
  // The first candidate is the handshake's; another one answered meanwhile may still
  // win the match.
  if (state != kHandshake || !matchedConnection) matchedConnection = connection;
  state = kHandshake;
  // No announcing while a handshake is under way.
  nextAnnounceTick = kNever;
}

void ovix_net_LANSession::match(const ovix_net_Connection__ref& connection, jint side) {
  state = kMatched;
  matchedConnection = connection;
  for (jint i = 0; i < connectionCount; ++i) {
    ovix_net_Connection__ref other = connections[i];
    // Each loser sees the connection closed; onClosed ignores these, since none is
    // matchedConnection.
    if (other.get() != connection.get() && other->isOpen) reject(other);
  }
  peer = make<ovix_net_Peer>(ovix_net_Session__ref(this), side);
  fireEvent(kEventMatched, peer);
}

void ovix_net_LANSession::queueEmpty(const ovix_net_Connection__ref& connection, jint type) {
  sendBuffer->clear();
  // Clear then flip leaves a payload with no bytes to read.
  sendBuffer->flip();
  connection->sendMessage(type, sendBuffer);
}

void ovix_net_LANSession::onClosed(const ovix_net_Connection__ref& connection, jint reason) {
  // The loss of any connection other than the handshake's or the match's changes nothing.
  if (!connection || connection.get() != matchedConnection.get()) return;
  if (state == kMatched) {
    endLink(reason);
  } else if (state == kHandshake) {
    // The partner vanished or refused: search on, under a new id so that its late
    // datagrams open nothing.
    matchedConnection = nullptr;
    state = kSearching;
    sessionId = freshId(sessionId);
    // One tick later, the announcement goes out with the new id.
    nextAnnounceTick = tickCount + 1;
  }
}
