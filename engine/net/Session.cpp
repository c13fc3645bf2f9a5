/*
 * Runs the network tick that both session kinds share and ends matched links. Each run clears its
 * pending mark, counts itself, runs the kind's steps and either closes the sockets when idle or
 * posts the next tick. With no sockets it stops without posting, so a stopped session needs
 * another postTick to tick again. Messages for the peer pass through deliverToPeer, and endings
 * through endLink, which disconnects before the peer hears of it.
 */
#include "engine/net/Session.h"

#include "engine/core/System.h"
#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/MessageQueue.h"
#include "engine/net/NetNatives.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"

void ovix_net_Session::run() {
  // Cleared first so the postTick at the end, or one made by a handler during this tick, can post
  // again.
  tickPending = false;
  tickCount += 1;
  if (!hasSockets()) return;
  try {
    pollNetwork();
  } catch (const java_lang_Exception__ref&) {
    // A malformed datagram costs the rest of this tick's network steps, nothing more.
  }
  // Runs even when pollNetwork threw.
  afterNetwork();
  if (state == kIdle) {
    closeSockets();
    return;
  }
  postTick();
}

void ovix_net_Session::postTick() {
  if (tickPending) return;
  tickPending = true;
  ovix_System::post(ovix_Object__ref(this));
}

void ovix_net_Session::deliverToPeer(const ovix_net_Connection__ref& connection,
                                     const ovix_PacketBuffer__ref& payload) {
  // Held locally: the event's listener may replace the session's peer.
  ovix_net_Peer__ref p = peer;
  if (!p) return;
  if (!p->queue->put(payload)) {
    if (connection) connection->close(true);
    // The connection is already closed with a notice before endLink's disconnect.
    endLink(kLost);
    return;
  }
  p->fireEvent(ovix_net_Peer::kEventMessage, payload);
}

void ovix_net_Session::endLink(jint reason) {
  // Held here: a listener may start a new search, which makes a new peer.
  ovix_net_Peer__ref p = peer;
  // The session has disconnected before the peer's listeners hear of the end.
  disconnect();
  if (!p) return;
  if (reason == kClosedByOther) {
    p->fireEvent(ovix_net_Peer::kEventClosed, nullptr);
  } else {
    p->fireEvent(ovix_net_Peer::kEventLost,
                 reason == kUnreadable ? make<java_lang_Integer>(kUnreadable) : java_lang_Object__ref());
  }
}

void ovix_net_Session::releasePeer() {
  if (peer) peer->connected = false;
}

void ovix_net_Session::drainDatagrams(
    ovix_net_DatagramSocket& socket, const ovix_PacketBuffer__ref& buffer,
    const std::function<void(jint id, const ovix_net_SocketAddress__ref& sender)>& route) {
  while (true) {
    // Clear restores the full capacity before each receive; flip then limits reading to the
    // datagram.
    buffer->clear();
    ovix_net_SocketAddress__ref sender = socket.receive(buffer);
    if (!sender) return;
    buffer->flip();
    // getUnsignedShort moves the position past the id before route runs.
    if (buffer->remaining() >= 4) route(buffer->getUnsignedShort(), sender);
  }
}

jint ovix_net_Session::freshId(jint previous) {
  jint id = previous & 0xFFFF;
  // A random source that keeps repeating itself is broken; the next id then does.
  for (int attempt = 0; attempt < 8 && id == (previous & 0xFFFF); ++attempt) {
    jbyte bytes[2];
    nativeRandomBytes(bytes, 2);
    // The uint8_t casts stop sign extension: bytes 0xAB, 0xCD give 0xABCD.
    id = (static_cast<uint8_t>(bytes[0]) << 8) | static_cast<uint8_t>(bytes[1]);
  }
  // Eight repeats of 0x1234 after previous 0x1234 give 0x1235; previous 0xFFFF then wraps to 0.
  return id != (previous & 0xFFFF) ? id : (previous + 1) & 0xFFFF;
}
