// The matched player as the game sees it: a queue of incoming game-data messages, a
// reusable send buffer, and the session that carries both. A new peer is made for every
// match. Main thread.
//
// Peer events: 1 a message arrived (argument its payload, valid during the call; it was
// also queued), 2 the link was lost (argument the session's reason, boxed, when the other
// side sent what could not be read; else null), 3 the other player closed it. Before 2
// or 3 the session has already run its disconnect.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/net/Forward.h"

struct ovix_net_Peer : ovix_EventSource {
  OVIX_CLASS(ovix_net_Peer, ovix_EventSource)

  static constexpr jint kQueueCapacity = 4096;
  static constexpr jint kBufferSize = 256;

  static constexpr jint kEventMessage = 1;
  static constexpr jint kEventLost = 2;
  static constexpr jint kEventClosed = 3;

  // Connected, with an empty queue.
  ovix_net_Peer(const ovix_net_Session__ref& session, jint side);

  jint getSide() const noexcept { return side; }
  // The view over the oldest queued message, which stays queued; null when none. The
  // view is the same object each time and valid until the next call.
  ovix_PacketBuffer__ref peekMessage();
  // The same, and removes the message.
  ovix_PacketBuffer__ref takeMessage();
  // The session's send.
  void send(const ovix_PacketBuffer__ref& buffer);
  // The reusable buffer for composing outgoing messages: clear, write, flip, send.
  ovix_PacketBuffer__ref getSendBuffer() const { return sendBuffer; }
  static ovix_PacketBuffer__ref newBuffer();
  // The session's disconnect while connected; nothing after the link ended.
  void disconnect();
  // Whether the argument of event 2 says that the other side sent what could not be read.
  static bool isUnreadable(const java_lang_Object__ref& lostArgument);

  jint side;
  ovix_net_Session__ref session;
  bool connected = true;
  ovix_net_MessageQueue__ref queue;
  ovix_PacketBuffer__ref receiveView;
  ovix_PacketBuffer__ref sendBuffer;
};
