// The bounds checks the engine's byte buffers share (the data buffer of records and the
// packet buffer of messages): every failure is a RuntimeException without a message,
// thrown before the position moves.
#pragma once

#include <cstdint>

#include "runtime/Array.h"

namespace byte_range {

[[noreturn]] void fail();

// Passes when off and len are not negative and [off, off + len) lies inside size bytes.
inline void check(jint off, jint len, jint size) {
  if (off < 0 || len < 0 || int64_t{off} + len > size) fail();
}

// Passes when the array is not null and holds [off, off + len).
inline void checkArray(const byte__array__ref& a, jint off, jint len) {
  if (!a) fail();
  check(off, len, a->length);
}

// Passes when n (not negative) more bytes fit between the position and the limit.
inline void need(jint position, jint limit, jint n) {
  if (n < 0 || int64_t{position} + n > limit) fail();
}

// Moves the position past n bytes that fit, returning where they start.
inline jint take(jint& position, jint limit, jint n) {
  need(position, limit, n);
  const jint at = position;
  position += n;
  return at;
}

// The same for a copy of a[off, off + len), after checking that range of the caller's
// array, which must not be null.
inline jint takeFor(const byte__array__ref& a, jint off, jint len, jint& position, jint limit) {
  checkArray(a, off, len);
  return take(position, limit, len);
}

}  // namespace byte_range
