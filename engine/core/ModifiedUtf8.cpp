/*
 * Encodes one code unit at a time, sizing each with unitLength, so encode's byte count matches
 * encodedLength and encodeToArray can size its array first. Decoding reads by lead byte: below
 * 0x80 one byte, 110xxxxx two bytes, 1110xxxx three bytes. decode counts characters by lead bytes,
 * allocates that many, then decodes with malformed text refused.
 */
#include "engine/core/ModifiedUtf8.h"

#include "engine/core/System.h"
#include "runtime/String.h"
#include "engine/core/Strings.h"

namespace modified_utf8 {

int64_t encodedLength(const jchar* units, jint n) noexcept {
  int64_t total = 0;
  for (jint i = 0; i < n; ++i) total += unitLength(units[i]);
  return total;
}

jint encodedLengthWithin(const jchar* units, jint n, jint max) noexcept {
  jint total = 0;
  for (jint i = 0; i < n; ++i) {
    total += unitLength(units[i]);
    // Stops at the first unit that passes max, so the running total stays within jint.
    if (total > max) return -1;
  }
  return total;
}

jint encode(const jchar* units, jint n, jbyte* out) noexcept {
  jint at = 0;
  for (jint i = 0; i < n; ++i) {
    jchar c = units[i];
    switch (unitLength(c)) {
      case 1:
        out[at++] = static_cast<jbyte>(c);
        break;
      case 2:
        out[at++] = static_cast<jbyte>(0xC0 | (c >> 6));
        out[at++] = static_cast<jbyte>(0x80 | (c & 0x3F));
        break;
      default:
        out[at++] = static_cast<jbyte>(0xE0 | (c >> 12));
        out[at++] = static_cast<jbyte>(0x80 | ((c >> 6) & 0x3F));
        out[at++] = static_cast<jbyte>(0x80 | (c & 0x3F));
        break;
    }
  }
  return at;
}

byte__array__ref encodeToArray(const jchar* units, jint n) {
  byte__array__ref bytes = newByteArray(static_cast<jint>(encodedLength(units, n)));
  encode(units, n, bytes->data);
  return bytes;
}

jint decodeInto(const jbyte* bytes, jint len, jchar* out, Malformed malformed) noexcept {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes);
  const bool refuse = malformed == Malformed::kRefuse;
  // Under kSkip every continuation byte is accepted, so only a truncated sequence fails.
  const auto continuation = [refuse](uint32_t c) { return !refuse || (c & 0xC0) == 0x80; };
  jint count = 0;
  jint i = 0;
  while (i < len) {
    uint32_t b0 = b[i];
    if (b0 < 0x80) {
      out[count++] = static_cast<jchar>(b0);
      i += 1;
    } else if ((b0 & 0xE0) == 0xC0) {
      // A sequence that would run past len fails in both modes.
      if (len - i < 2) return -1;
      uint32_t b1 = b[i + 1];
      if (!continuation(b1)) return -1;
      out[count++] = static_cast<jchar>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      i += 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      if (len - i < 3) return -1;
      uint32_t b1 = b[i + 1], b2 = b[i + 2];
      if (!continuation(b1) || !continuation(b2)) return -1;
      out[count++] = static_cast<jchar>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
      i += 3;
    } else if (refuse) {
      return -1;
    } else {
      i += 1;  // cannot start a character
    }
  }
  return count;
}

java_lang_String__ref decode(const jbyte* bytes, jint len) {
  if (len <= 0) return strings::emptyString;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes);

  // The characters are counted by lead bytes alone; the decoding pass then checks the
  // sequences, so a valid text decodes to exactly that many characters.
  jint count = 0;
  // Example: 41 C3 A9 counts 2, since nibble 4 takes 1 byte and nibble C takes 2. i is 64-bit, so
  // a final lead byte that jumps past len cannot wrap.
  for (int64_t i = 0; i < len; ++count) {
    int nibble = b[i] >> 4;
    i += nibble == 0xC || nibble == 0xD ? 2 : nibble == 0xE ? 3 : 1;
  }

  char__array__ref chars = newCharArray(count);
  // On malformed text the counted array is dropped and null is returned.
  if (decodeInto(bytes, len, chars->data, Malformed::kRefuse) < 0) return nullptr;
  return ovix_System::newSharedString(chars, 0, count);
}

}  // namespace modified_utf8
