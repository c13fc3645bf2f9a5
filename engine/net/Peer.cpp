/*
 * Forwards the matched player's operations to its session and message queue. Incoming messages are
 * read through one view buffer that the queue moves over the stored bytes. Sends and disconnects
 * go to the session only while one is held, and the argument of event 2 is recognised by its boxed
 * reason.
 */
#include "engine/net/Peer.h"

#include "engine/net/MessageQueue.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Session.h"
#include "runtime/Boxed.h"

ovix_net_Peer::ovix_net_Peer(const ovix_net_Session__ref& session, jint side)
    : side(side),
      session(session),
      queue(make<ovix_net_MessageQueue>(kQueueCapacity)),
      receiveView(make<ovix_PacketBuffer>()),
      sendBuffer(newBuffer()) {}

// Peek and take both hand the queue the same receiveView, so a view from an earlier call is moved
// by the next one.
ovix_PacketBuffer__ref ovix_net_Peer::peekMessage() { return queue->peek(receiveView); }

ovix_PacketBuffer__ref ovix_net_Peer::takeMessage() { return queue->take(receiveView); }

void ovix_net_Peer::send(const ovix_PacketBuffer__ref& buffer) {
  if (session) session->send(buffer);
}

ovix_PacketBuffer__ref ovix_net_Peer::newBuffer() { return make<ovix_PacketBuffer>(kBufferSize); }

void ovix_net_Peer::disconnect() {
  // The session's releasePeer clears connected, so after the link ended this call no longer
  // reaches the session.
  if (connected && session) session->disconnect();
}

bool ovix_net_Peer::isUnreadable(const java_lang_Object__ref& lostArgument) {
  // Event 2 carries an Integer only for kUnreadable, else null; isInstanceOf rejects null before
  // the cast.
  return isInstanceOf<java_lang_Integer>(lostArgument) &&
         ref_cast<java_lang_Integer__ref>(lostArgument)->intValue() == ovix_net_Session::kUnreadable;
}
