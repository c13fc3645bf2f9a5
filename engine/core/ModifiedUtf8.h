// Modified UTF-8, the one text encoding of stored records and byte conversions: each
// UTF-16 code unit on its own (surrogate pairs are not combined), U+0001-U+007F in one
// byte, U+0000 and U+0080-U+07FF in two, U+0800-U+FFFF in three, so an encoded text
// never holds a zero byte.
#pragma once

#include <cstdint>

#include "runtime/Forward.h"

namespace modified_utf8 {

// Encoded size of one code unit: 1, 2 or 3 bytes.
inline int unitLength(jchar c) noexcept { return c >= 0x0001 && c <= 0x007F ? 1 : c <= 0x07FF ? 2 : 3; }

// Encoded size of n code units.
int64_t encodedLength(const jchar* units, jint n) noexcept;

// Encoded size of n code units, or -1 as soon as it passes `max` (so that a long text is
// refused without being measured whole).
jint encodedLengthWithin(const jchar* units, jint n, jint max) noexcept;

// Writes the encoding of n code units to out, which holds encodedLength bytes; returns
// the number of bytes written.
jint encode(const jchar* units, jint n, jbyte* out) noexcept;

// A new byte array holding the encoding of n code units.
byte__array__ref encodeToArray(const jchar* units, jint n);

// What decoding does with bytes that are not modified UTF-8.
enum class Malformed {
  kRefuse,  // a lead byte 10xxxxxx or 1111xxxx or a continuation byte not 10xxxxxx fails
  kSkip,    // a byte that cannot start a character is skipped, continuations are unchecked
};

// Decodes len bytes into out, which has room for every unit decoded (len units always
// suffice); returns the number of units decoded, or -1 when a sequence runs past the end
// or (kRefuse) the text is malformed. Overlong forms are accepted (C0 80 gives U+0000).
jint decodeInto(const jbyte* bytes, jint len, jchar* out, Malformed malformed) noexcept;

// Decodes len bytes into a new string sharing its character array; null when a lead
// byte is 10xxxxxx or 1111xxxx, a sequence runs past the end or a continuation byte is
// not 10xxxxxx. Overlong forms are accepted (C0 80 gives U+0000). len <= 0 gives the
// empty string.
java_lang_String__ref decode(const jbyte* bytes, jint len);

}  // namespace modified_utf8
