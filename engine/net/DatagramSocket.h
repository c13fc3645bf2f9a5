// A non-blocking IPv4 UDP socket: each operation is one native. Main thread.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_DatagramSocket : java_lang_Object {
  OVIX_CLASS(ovix_net_DatagramSocket, java_lang_Object)

  ovix_net_DatagramSocket();
  // The object that owns the platform socket releases it.
  ~ovix_net_DatagramSocket() override;

  // Opens, sets the options asked for and binds; on success `boundAddress` holds the
  // address with the bound port. A socket that failed keeps port 0 there.
  bool open(const ovix_net_SocketAddress__ref& address, bool allowBroadcast, bool reuseAddress);
  void close();
  // Sends the bytes from the buffer's position to its limit as one datagram; the buffer
  // is not changed and errors are ignored.
  void send(const ovix_PacketBuffer__ref& buffer, const ovix_net_SocketAddress__ref& to);
  // Takes one waiting datagram into the buffer from its position up to its limit,
  // advancing the position by its length, and returns `senderAddress` (the same object
  // every time); null at once when nothing waits.
  ovix_net_SocketAddress__ref receive(const ovix_PacketBuffer__ref& buffer);
  bool isBound() const noexcept;
  jint getPort() const noexcept;

  ovix_net_SocketAddress__ref boundAddress;
  jint descriptor = -1;
  ovix_net_SocketAddress__ref senderAddress;
};
