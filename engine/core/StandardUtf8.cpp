#include "engine/core/StandardUtf8.h"

#include <cstdint>

#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "runtime/String.h"

namespace standard_utf8 {
namespace {

constexpr jchar kReplacement = 0xFFFD;

// What follows a lead byte: how many continuation bytes, the bits the lead carries, and
// the range the first continuation must fall in (which rules out overlong forms and
// values above U+10FFFF). None (0 continuations) for a byte that cannot lead.
struct Lead {
  int continuations = 0;
  uint32_t bits = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
};

Lead leadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, b & 0x1Fu};
  // ED A0-BF is a surrogate: modified UTF-8 writes every unit of a pair so.
  if (b >= 0xE0 && b <= 0xEF) return {2, b & 0x0Fu, static_cast<uint8_t>(b == 0xE0 ? 0xA0 : 0x80)};
  if (b >= 0xF0 && b <= 0xF4) {
    return {3, b & 0x07u, static_cast<uint8_t>(b == 0xF0 ? 0x90 : 0x80),
            static_cast<uint8_t>(b == 0xF4 ? 0x8F : 0xBF)};
  }
  return {};
}

}  // namespace

java_lang_String__ref decode(const jbyte* bytes, jint len) {
  if (len <= 0) return strings::emptyString;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes);
  // Every byte gives at most one unit, a four-byte form two.
  char__array__ref chars = newCharArray(len);
  jchar* out = chars->data;
  jint count = 0;
  jint i = 0;
  while (i < len) {
    const uint8_t b0 = b[i++];
    if (b0 < 0x80) {
      out[count++] = b0;
      continue;
    }
    if (b0 == 0xC0 && i < len && b[i] == 0x80) {  // modified UTF-8's U+0000
      out[count++] = 0;
      ++i;
      continue;
    }
    Lead lead = leadOf(b0);
    bool whole = lead.continuations > 0;
    uint32_t value = lead.bits;
    for (int k = 0; whole && k < lead.continuations; ++k) {
      if (i == len || b[i] < lead.low || b[i] > lead.high) {
        whole = false;  // the bytes so far are the ill-formed part; the next starts afresh
      } else {
        value = (value << 6) | (b[i++] & 0x3Fu);
        lead.low = 0x80;
        lead.high = 0xBF;
      }
    }
    if (!whole) {
      out[count++] = kReplacement;
    } else if (value > 0xFFFF) {
      value -= 0x10000;
      out[count++] = static_cast<jchar>(0xD800 | (value >> 10));
      out[count++] = static_cast<jchar>(0xDC00 | (value & 0x3FF));
    } else {
      out[count++] = static_cast<jchar>(value);
    }
  }
  return ovix_System::newSharedString(chars, 0, count);
}

}  // namespace standard_utf8
