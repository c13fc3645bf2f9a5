/*
 * Thin wrappers that check for null arguments and pass the socket, buffer and address on to the
 * UDP natives; the bound and sender addresses are created once in the constructor and reused.
 */
#include "engine/net/DatagramSocket.h"

#include "engine/net/NetNatives.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"

ovix_net_DatagramSocket::ovix_net_DatagramSocket()
    : boundAddress(make<ovix_net_SocketAddress>()),
      senderAddress(make<ovix_net_SocketAddress>()) {}

ovix_net_DatagramSocket::~ovix_net_DatagramSocket() { close(); }

bool ovix_net_DatagramSocket::open(const ovix_net_SocketAddress__ref& address,
                                   bool allowBroadcast, bool reuseAddress) {
  // A null address fails without reaching the native.
  if (!address) return false;
  return nativeUdpOpen(*this, *address, allowBroadcast, reuseAddress);
}

void ovix_net_DatagramSocket::close() { nativeUdpClose(*this); }

void ovix_net_DatagramSocket::send(const ovix_PacketBuffer__ref& buffer,
                                   const ovix_net_SocketAddress__ref& to) {
  if (buffer && to) nativeUdpSend(*this, *buffer, *to);
}

ovix_net_SocketAddress__ref ovix_net_DatagramSocket::receive(const ovix_PacketBuffer__ref& buffer) {
  return buffer ? nativeUdpReceive(*this, *buffer) : nullptr;
}

// The socket counts as bound only when the native open stored a positive port.
bool ovix_net_DatagramSocket::isBound() const noexcept { return boundAddress->port > 0; }

jint ovix_net_DatagramSocket::getPort() const noexcept { return boundAddress->port; }
