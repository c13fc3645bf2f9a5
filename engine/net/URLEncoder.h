// The form encoding of parameter values ("application/x-www-form-urlencoded"): a space
// becomes "+", letters, digits and * - . _ stay, and every other UTF-16 code unit
// becomes the "%xx" escapes (lower-case hex) of its modified UTF-8 bytes: one byte for
// U+0001-U+007F, two for U+0000 and U+0080-U+07FF, three above, a surrogate on its own.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_URLEncoder : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_net_URLEncoder, java_lang_Object)

  // Appends the encoding of text (null appends nothing).
  static void encode(const ovix_StringBuilder__ref& out, const java_lang_String__ref& text);
  // Appends the escapes of one code unit.
  static void appendEscaped(const ovix_StringBuilder__ref& out, jchar unit);
};
