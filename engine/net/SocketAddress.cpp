/*
 * Keeps an IPv4 address and port and moves it between wire, text and dotted forms. read and write
 * use the 8-byte wire form through a PacketBuffer, toText prints the dotted form with its port,
 * and parse turns a dotted text into a host-order address. The shared `any` is made in clinit.
 */
#include "engine/net/SocketAddress.h"

#include <cstdio>

#include "engine/net/PacketBuffer.h"
#include "runtime/String.h"

StaticRef<ovix_net_SocketAddress__ref> ovix_net_SocketAddress::any;

void ovix_net_SocketAddress::clinit() { any = make<ovix_net_SocketAddress>(); }

void ovix_net_SocketAddress::read(ovix_PacketBuffer& buffer) {
  // The length field is skipped but still read, so all 8 bytes are consumed.
  buffer.getUnsignedShort();
  const jint a = buffer.getInt();
  const jint p = buffer.getUnsignedShort();
  set(a, p);
}

void ovix_net_SocketAddress::write(ovix_PacketBuffer& buffer) const {
  buffer.putShort(4);
  buffer.putInt(address);
  buffer.putShort(port);
}

java_lang_String__ref ovix_net_SocketAddress::toText() const {
  // Unsigned so the shifts bring in no sign bits: 0xC0A80114 prints as 192.168.1.20.
  const auto a = static_cast<uint32_t>(address);
  char text[32];
  // 32 bytes hold the longest text: 15 for the address, a colon, up to 11 for an int port, and the
  // NUL.
  const int n = std::snprintf(text, sizeof text, "%u.%u.%u.%u:%d", a >> 24, (a >> 16) & 0xFF,
                              (a >> 8) & 0xFF, a & 0xFF, port);
  return jstrLatin1(std::string_view(text, static_cast<size_t>(n)));
}

jint ovix_net_SocketAddress::parse(const java_lang_String__ref& text) {
  if (!text) return 0;
  const std::u16string_view units = text->view();
  uint32_t result = 0;
  size_t at = 0;
  for (int run = 0; run < 4; ++run) {
    // The first three runs end at a dot, the fourth at the end of the text.
    const size_t end = run < 3 ? units.find(u'.', at) : units.size();
    // An empty run or a missing dot fails: "1..2.3" gives 0.
    if (end == std::u16string_view::npos || end == at) return 0;
    uint32_t value = 0;
    for (size_t i = at; i < end; ++i) {
      const char16_t c = units[i];
      // "1.2.3.4.5" fails here: the fourth run "4.5" holds a dot.
      if (c < u'0' || c > u'9') return 0;
      value = value * 10 + (c - u'0');
      // A run above 255 would spill into the next byte and name another host.
      if (value > 255) return 0;
    }
    result = result << 8 | value;
    at = end + 1;
  }
  return static_cast<jint>(result);
}
