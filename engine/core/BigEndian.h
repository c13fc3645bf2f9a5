// Big-endian words in byte arrays: the byte order of stored records, content files,
// messages, ciphers and digests. The caller checks the range.
#pragma once

#include <cstdint>

#include "runtime/Forward.h"

// Each byte goes through uint8_t so a negative jbyte adds its eight bits, not a sign extension.
inline uint16_t readBigEndian16(const jbyte* p) noexcept {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]));
}

// Only the low 16 bits of v are stored, high byte first.
inline void writeBigEndian16(uint32_t v, jbyte* p) noexcept {
  p[0] = static_cast<jbyte>(v >> 8);
  p[1] = static_cast<jbyte>(v);
}

// Bytes 01 02 03 04 read as 0x01020304.
inline uint32_t readBigEndian32(const jbyte* p) noexcept {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 8 | static_cast<uint8_t>(p[3]);
}

inline void writeBigEndian32(uint32_t v, jbyte* p) noexcept {
  p[0] = static_cast<jbyte>(v >> 24);
  p[1] = static_cast<jbyte>(v >> 16);
  p[2] = static_cast<jbyte>(v >> 8);
  p[3] = static_cast<jbyte>(v);
}

// The first four bytes are the high half, the next four the low half.
inline uint64_t readBigEndian64(const jbyte* p) noexcept {
  return static_cast<uint64_t>(readBigEndian32(p)) << 32 | readBigEndian32(p + 4);
}

// Same split as reading: high 32 bits at p, low 32 at p + 4.
inline void writeBigEndian64(uint64_t v, jbyte* p) noexcept {
  writeBigEndian32(static_cast<uint32_t>(v >> 32), p);
  writeBigEndian32(static_cast<uint32_t>(v), p + 4);
}
