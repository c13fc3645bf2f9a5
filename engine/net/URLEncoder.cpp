/*
 * Form-encodes a string into a StringBuilder one UTF-16 code unit at a time. encode decides per
 * unit between '+', the unit itself, or appendEscaped, which writes the modified UTF-8 bytes of
 * that single unit as "%xx" escapes.
 */
#include "engine/net/URLEncoder.h"

#include "engine/core/ModifiedUtf8.h"
#include "engine/core/StringBuilder.h"
#include "runtime/String.h"

namespace {

bool staysAsItIs(jchar u) {
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
         u == u'*' || u == u'-' || u == u'.' || u == u'_';
}

}  // namespace

void ovix_net_URLEncoder::encode(const ovix_StringBuilder__ref& out,
                                 const java_lang_String__ref& text) {
  if (!text) return;
  for (jchar u : text->view()) {
    // Space is tested first, before the set that stays as it is.
    if (u == u' ') {
      out->appendChar(u'+');
    } else if (staysAsItIs(u)) {
      out->appendChar(u);
    } else {
      appendEscaped(out, u);
    }
  }
}

void ovix_net_URLEncoder::appendEscaped(const ovix_StringBuilder__ref& out, jchar unit) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  // One code unit takes at most three bytes in modified UTF-8.
  jbyte bytes[3];
  // U+00E9 gives C3 A9, written "%c3%a9"; U+0000 gives C0 80, "%c0%80".
  const jint n = modified_utf8::encode(&unit, 1, bytes);
  for (jint i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    out->appendChar(u'%');
    // The high nibble, then the low one, index the lower-case table.
    out->appendChar(kHex[b >> 4]);
    out->appendChar(kHex[b & 15]);
  }
}
