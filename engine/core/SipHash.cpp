/*
 * Computes SipHash-2-4 over UTF-16 code units. The key seeds four state words. Each eight bytes of
 * text are compressed with two rounds. The last, partial word carries the byte length in its top
 * byte, and four finishing rounds fold the state to 64 bits.
 */
#include "engine/core/SipHash.h"

#include <bit>

namespace sip_hash {

namespace {

struct State {
  uint64_t v0, v1, v2, v3;

  void round() noexcept {
    v0 += v1;
    v1 = std::rotl(v1, 13) ^ v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16) ^ v2;
    v0 += v3;
    v3 = std::rotl(v3, 21) ^ v0;
    v2 += v1;
    v1 = std::rotl(v1, 17) ^ v2;
    v2 = std::rotl(v2, 32);
  }
  void compress(uint64_t m) noexcept {
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  }
};

// Four units as eight little-endian bytes.
uint64_t word(const char16_t* u, size_t n) noexcept {
  uint64_t m = 0;
  // Unit i lands at bits 16i. When n < 4 the high units stay zero.
  for (size_t i = 0; i < n; ++i) m |= static_cast<uint64_t>(u[i]) << (16 * i);
  return m;
}

}  // namespace

uint64_t of(const Key& key, std::u16string_view units) noexcept {
  State s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
          key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const char16_t* p = units.data();
  size_t n = units.size();
  const uint64_t bytes = static_cast<uint64_t>(n) * 2;
  for (; n >= 4; n -= 4, p += 4) s.compress(word(p, 4));
  // For example, six units (12 bytes) compress one full word here, then the last two units with 12
  // in the top byte. When n is a multiple of four, this word holds only the length.
  s.compress(word(p, n) | bytes << 56);
  s.v2 ^= 0xFF;
  for (int i = 0; i < 4; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace sip_hash
