// An IPv4 address and UDP port as the sessions keep them: host order, the first number
// of the dotted form in the most significant byte. Wire form (8 bytes): u16 4, the four
// address bytes most significant first, u16 port. Text form: 192.168.1.20:35497.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_SocketAddress : java_lang_Object {
  OVIX_CLASS(ovix_net_SocketAddress, java_lang_Object)

  static constexpr jint kAnyAddress = 0;
  static constexpr jint kLoopback = 0x7F000001;
  static constexpr jint kBroadcast = static_cast<jint>(0xFFFFFFFFu);
  static constexpr jint kWireSize = 8;

  // Makes `any`, the unset address a closed connection points at.
  static void clinit();
  static StaticRef<ovix_net_SocketAddress__ref> any;

  ovix_net_SocketAddress() = default;
  ovix_net_SocketAddress(jint address, jint port) : address(address), port(port) {}

  void set(jint a, jint p) noexcept {
    address = a;
    port = p;
  }
  void copyFrom(const ovix_net_SocketAddress& other) noexcept { set(other.address, other.port); }
  // Equal address and equal port.
  bool matches(const ovix_net_SocketAddress& other) const noexcept {
    return address == other.address && port == other.port;
  }

  // The wire form; the leading length is read and not checked.
  void read(ovix_PacketBuffer& buffer);
  void write(ovix_PacketBuffer& buffer) const;
  java_lang_String__ref toText() const;

  // The address of a dotted text of four decimal runs, each 0 to 255; 0 for anything
  // else, null included.
  static jint parse(const java_lang_String__ref& text);

  jint address = 0;
  jint port = 0;
};
