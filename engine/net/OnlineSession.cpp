/*
 * Runs a match as a sequence of states. start opens the socket if needed, then either sends the
 * join request at once or starts a look-up whose result arrives in handleEvent. The server
 * connection carries the join request and its reply; takeReply then opens the peer connection on
 * the same socket under the reply's id and sends an empty hello. pollNetwork hands each datagram
 * to the connection that carries its id and sender, then ticks both connections. onMessage and
 * onClosed move the state between idle, searching, handshake and matched, and a handshake that
 * closes restarts the search with the same game info.
 */
#include "engine/net/OnlineSession.h"

#include <cstring>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/GameInfo.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/RendezvousServer.h"
#include "engine/net/Resolver.h"
#include "engine/net/SocketAddress.h"
#include "engine/net/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<ovix_net_OnlineSession__ref> ovix_net_OnlineSession::instance;

void ovix_net_OnlineSession::clinit() { instance = nullptr; }

ovix_net_OnlineSession__ref ovix_net_OnlineSession::getInstance(const java_lang_String__ref& name) {
  if (!instance) instance = make<ovix_net_OnlineSession>(name);
  return instance;
}

namespace {

std::u16string clientInfoText(const java_lang_String__ref& s) {
  return s ? std::u16string(s->view()) : std::u16string();
}

}  // namespace

ovix_net_OnlineSession::ovix_net_OnlineSession(const java_lang_String__ref& sessionName)
    : name(sessionName ? sessionName : strings::emptyString.ref()),
      receiveBuffer(make<ovix_PacketBuffer>(ovix_net_Connection::kDatagramSize)),
      sendBuffer(make<ovix_PacketBuffer>(kSendBufferSize)),
      serverConnection(make<ovix_net_Connection>(this)),
      peerConnection(make<ovix_net_Connection>(this)) {
  const std::u16string separator = clientInfoText(strings::clientInfoSeparator.ref());
  // Three data-file strings and the device digest are joined by the separator. A null part adds no
  // text but keeps its separators, so the field count stays the same.
  clientInfo = jstr(clientInfoText(ovix_DataFile::getString1()) + separator +
                    clientInfoText(ovix_DataFile::getString2()) + separator +
                    clientInfoText(ovix_DataFile::getString3()) + separator +
                    clientInfoText(deviceDigest(ovix_System::getDeviceId())));
  for (ovix_net_SocketAddress__ref& a : replyAddresses) a = make<ovix_net_SocketAddress>();
}

java_lang_String__ref ovix_net_OnlineSession::deviceDigest(const java_lang_String__ref& deviceId) {
  const std::string text = javaStringToPlatformString(strings::deviceIdDigestPrefix.ref()) +
                           (deviceId ? javaStringToPlatformString(deviceId) : std::string());
  byte__array__ref bytes = newByteArray(static_cast<jint>(text.size()));
  if (!text.empty()) std::memcpy(bytes->data, text.data(), text.size());
  ovix_SHA256Digest__ref sha = make<ovix_SHA256Digest>();
  sha->update(bytes);
  byte__array__ref digest = sha->digest();
  // Two hex digits per byte, high nibble first: 16 digest bytes give 32 characters, and a byte
  // 0xA5 gives "a5".
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (jint i = 0; i < kDeviceDigestBytes; ++i) {
    const auto b = static_cast<uint8_t>(digest->data[i]);
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 15]);
  }
  return jstrLatin1(hex);
}

bool ovix_net_OnlineSession::isAvailable() {
  return ovix_net_NetworkInterface::getLocal()->address != 0;
}

bool ovix_net_OnlineSession::isServerSet() { return ovix_net::rendezvousServer().hasOwnServer(); }

void ovix_net_OnlineSession::start(const ovix_net_GameInfo__ref& info) {
  closeLinks();
  // A socket left from an earlier search is reused. A new one is bound only when none is open, and
  // a failure there has already fired the error event.
  if (!networkInterface && !openSocket()) return;
  state = kSearching;
  gameInfo = info ? info : make<ovix_net_GameInfo>();
  // A server address that resolved once is kept, so later searches skip the look-up.
  if (serverAddress) {
    sendJoin();
  } else if (!resolver) {
    // A look-up already under way reports to this search.
    resolver = ovix_net_Resolver::create(jstrLatin1(ovix_net::rendezvousServer().host),
                                         ovix_EventListener__ref(this));
  }
}

void ovix_net_OnlineSession::stop() {
  state = kIdle;
  gameInfo = nullptr;
  closeLinks();
}

void ovix_net_OnlineSession::disconnect() {
  state = kIdle;
  // Unlike stop, this releases the peer and keeps gameInfo.
  releasePeer();
  closeLinks();
}

void ovix_net_OnlineSession::send(const ovix_PacketBuffer__ref& buffer) {
  // Game data sent while no peer connection is open is dropped without notice.
  if (peerConnection->isOpen) peerConnection->sendMessage(kGameData, buffer);
}

void ovix_net_OnlineSession::closeLinks() {
  peerConnection->close(true);
  serverConnection->close(true);
}

void ovix_net_OnlineSession::fail(const java_lang_String__ref& text) {
  state = kIdle;
  fireEvent(kEventError, text);
}

bool ovix_net_OnlineSession::openSocket() {
  ovix_net_NetworkInterface__ref local = ovix_net_NetworkInterface::getLocal();
  if (local->address == 0) {
    fireEvent(kEventError, strings::networkUnavailable.ref());
    return false;
  }
  socket = make<ovix_net_DatagramSocket>();
  // Port 0 asks the system for a port. The chosen one is copied back once the socket is open, and
  // that is the port the join request reports.
  ownAddress = make<ovix_net_SocketAddress>(local->address, 0);
  // No broadcast: whatever a reply names, this socket reaches one player or no one.
  if (!socket->open(ownAddress, false, false)) {
    socket->close();
    socket = nullptr;
    fireEvent(kEventError, strings::socketFailure.ref());
    return false;
  }
  ownAddress->port = socket->getPort();
  networkInterface = local;
  postTick();
  return true;
}

bool ovix_net_OnlineSession::hasSockets() { return static_cast<bool>(networkInterface); }

void ovix_net_OnlineSession::closeSockets() {
  // The socket object stays. Clearing networkInterface is what makes hasSockets false and makes
  // the next start bind a new socket.
  socket->close();
  networkInterface = nullptr;
}

void ovix_net_OnlineSession::handleEvent(jint, const java_lang_Object__ref& source,
                                         const java_lang_Object__ref&) {
  if (!resolver || source.get() != resolver.get()) return;
  // The resolver is taken out first, so a later event from the same look-up no longer matches and
  // is ignored.
  ovix_net_Resolver__ref lookUp = std::move(resolver);
  resolver = nullptr;
  // The address is stored even when the search has since stopped, so the next start can use it
  // without a look-up.
  serverAddress = lookUp->getAddress(ovix_net::rendezvousServer().port);
  if (state != kSearching) return;
  if (!serverAddress) {
    fail(strings::serverLost.ref());
    return;
  }
  sendJoin();
}

void ovix_net_OnlineSession::sendJoin() {
  ovix_PacketBuffer& out = *sendBuffer;
  bool fits = true;
  try {
    // If a put overflows the 256-byte send buffer, it throws, and the catch below turns that into
    // the same failure as an oversized request.
    out.clear();
    out.putInt(kMagic);
    out.put(kVersion);
    out.putUTF(name);
    out.putUTF(clientInfo);
    out.put(gameInfo->param2);
    out.put(gameInfo->param1);
    out.putInt(gameInfo->gameId);
    out.putInt(gameInfo->rating);
    out.putInt(gameInfo->param3);
    ownAddress->write(out);
    out.flip();
  } catch (const java_lang_Exception__ref&) {
    fits = false;
  }
  // A request that does not fit one message cannot be sent at all (long header texts).
  if (!fits || out.remaining() > ovix_net_Connection::kMaxPayload) {
    fail(strings::socketFailure.ref());
    return;
  }
  // Each join opens the server connection under a new id, derived by freshId from the previous
  // one.
  serverConnection->open(networkInterface, socket, serverAddress, freshId(serverConnection->id));
  serverConnection->sendMessage(kJoin, sendBuffer);
}

void ovix_net_OnlineSession::pollNetwork() {
  drainDatagrams(*socket, receiveBuffer, [this](jint id, const ovix_net_SocketAddress__ref& sender) {
    // The peer connection is asked first. A datagram goes to the connection whose id and sender
    // match, and one that matches neither is dropped.
    if (peerConnection->carries(id, *sender)) {
      peerConnection->receive(receiveBuffer);
    } else if (serverConnection->carries(id, *sender)) {
      serverConnection->receive(receiveBuffer);
    }
  });
  peerConnection->tick();
  serverConnection->tick();
}

void ovix_net_OnlineSession::onMessage(const ovix_net_Connection__ref& connection, jint type,
                                       const ovix_PacketBuffer__ref& payload) {
  if (connection.get() == serverConnection.get()) {
    if (type != kReply) return;
    // The server hears the notice instead of a further acknowledgement.
    serverConnection->close(true);
    // A reply that arrives after the search stopped is handled as the other side closing the link.
    if (state != kSearching) {
      onClosed(connection, kClosedByOther);
    } else if (!takeReply(*payload)) {
      fail(strings::serverLost.ref());
    }
    return;
  }
  if (connection.get() != peerConnection.get()) return;
  // A hello during the handshake completes the match. A hello in any other state closes the peer
  // link as closed by the other side.
  if (type == kHello) {
    if (state == kHandshake) {
      state = kMatched;
      fireEvent(kEventMatched, peer);
    } else {
      peerConnection->close(true);
      onClosed(connection, kClosedByOther);
    }
  } else if (type == kGameData) {
    deliverToPeer(connection, payload);
  }
}

bool ovix_net_OnlineSession::takeReply(ovix_PacketBuffer& reply) {
  // 35 bytes: one side byte, a two-byte id and four 8-byte addresses (1 + 2 + 32).
  if (reply.remaining() < kReplySize) return false;
  const jint side = reply.get();
  const jint id = reply.getUnsignedShort();
  // The four addresses are read in order into the reply objects, which are reused, so each reply
  // overwrites the last.
  for (ovix_net_SocketAddress__ref& a : replyAddresses) a->read(reply);
  const ovix_net_SocketAddress__ref& chosen = chooseAddress(side);
  if (!mayGreet(*chosen)) return false;
  // Any non-zero side byte maps to side 1.
  peer = make<ovix_net_Peer>(ovix_net_Session__ref(this), side != 0 ? 1 : 0);
  state = kHandshake;
  peerConnection->open(networkInterface, socket, chosen, id);
  // Clear then flip leaves position and limit at 0, so the hello goes out with an empty payload.
  sendBuffer->clear();
  sendBuffer->flip();
  peerConnection->sendMessage(kHello, sendBuffer);
  return true;
}

const ovix_net_SocketAddress__ref& ovix_net_OnlineSession::chooseAddress(jint side) const {
  // Pair A describes side 0, pair B side 1; each connects to the other's. Behind one
  // public address both players are reached at the addresses they reported.
  const jint first = side != 0 ? 0 : 2;
  // E.g. side 0 picks index 2 or 3 (B1 or B2), and side 1 picks 0 or 1. When A2 and B2 hold the
  // same address, the reported address is used; otherwise the observed one.
  const bool sameHost = replyAddresses[1]->address == replyAddresses[3]->address;
  return replyAddresses[sameHost ? first : first + 1];
}

bool ovix_net_OnlineSession::mayGreet(const ovix_net_SocketAddress& address) const {
  const auto a = static_cast<uint32_t>(address.address);
  const auto broadcast = static_cast<uint32_t>(networkInterface->broadcast);
  const bool multicast = (a >> 28) == 0xE;
  // A loopback address is this machine: a server elsewhere naming it would aim the hellos
  // at whatever listens here.
  const auto isLoopback = [](uint32_t x) { return (x >> 24) == 127; };
  const bool loopbackAllowed = serverAddress && isLoopback(static_cast<uint32_t>(serverAddress->address));
  // The broadcast comparison passes when the interface has no broadcast address (0).
  return address.port >= 1 && address.port <= 0xFFFF && a != 0 && a != 0xFFFFFFFFu &&
         !multicast && (broadcast == 0 || a != broadcast) && (!isLoopback(a) || loopbackAllowed);
}

void ovix_net_OnlineSession::onClosed(const ovix_net_Connection__ref& connection, jint reason) {
  if (connection.get() == peerConnection.get()) {
    if (state == kMatched) {
      endLink(reason);
    } else if (state == kHandshake) {
      // The other player never answered: join again through the server.
      state = kIdle;
      // start closes both links and sends a fresh join with the same game info, or begins a
      // look-up if the server address is still unknown.
      start(gameInfo);
    }
  } else if (connection.get() == serverConnection.get() && state == kSearching) {
    fail(strings::serverLost.ref());
  }
}
