// Byte helpers of the ciphers, digests and codecs: the range test, and the big-endian
// words of BigEndian.h.
#pragma once

#include <cstdint>

#include "engine/core/BigEndian.h"
#include "runtime/Exceptions.h"

// Throws IndexOutOfBoundsException unless bytes holds [offset, offset + length). The
// callers promise ranges inside the arrays; a broken promise must not become a stray
// access.
inline void checkByteRange(const byte__array__ref& bytes, jint offset, jint length) {
  if (!bytes || offset < 0 || length < 0 || offset > bytes->length - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
}
