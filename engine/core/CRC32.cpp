#include "engine/core/CRC32.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include "runtime/Exceptions.h"

StaticRef<int__array__ref> ovix_CRC32::table;

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// Eight derived tables let the loop take eight bytes per step ("slicing by eight"); the
// result is the same as the byte-at-a-time step over the public table.
struct SliceTables {
  std::array<std::array<uint32_t, 256>, 8> t{};
  SliceTables() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ kPolynomial : r >> 1;
      t[0][i] = r;
    }
    for (uint32_t i = 0; i < 256; ++i) {
      for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
  }
};

const SliceTables& sliceTables() {
  static const SliceTables tables;
  return tables;
}

// Below this many bytes the table is as quick as setting up the multiplications.
constexpr size_t kCarryLessMinimum = 64;

}  // namespace

namespace crc32_paths {

uint32_t byTable(uint32_t r, const uint8_t* p, size_t n) noexcept {
  const auto& t = sliceTables().t;
  for (; n >= 8; n -= 8, p += 8) {
    uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + 4, 4);
    if constexpr (std::endian::native == std::endian::big) {
      lo = __builtin_bswap32(lo);
      hi = __builtin_bswap32(hi);
    }
    lo ^= r;
    r = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
        t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; --n, ++p) r = t[0][(*p ^ r) & 0xFF] ^ (r >> 8);
  return r;
}

#if defined(__x86_64__)

namespace {

// The instructions below exist only on processors that report them; each function that
// uses them is compiled for them alone and runs after the check.
#define OVIX_CARRY_LESS __attribute__((target("pclmul,sse4.1")))

OVIX_CARRY_LESS __m128i load16(const uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x carried 128 bits (or 512, by the constants k) further on, added to the next bytes.
OVIX_CARRY_LESS __m128i fold(__m128i x, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00), hi = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

}  // namespace

// Folding by carry-less multiplication (Gopal et al., "Fast CRC Computation for Generic
// Polynomials Using PCLMULQDQ Instruction", Intel 2009): four 128-bit lanes are folded
// 64 bytes ahead at a time, then into one lane, which is reduced to 32 bits by Barrett's
// method. The constants are powers of x modulo the polynomial, bit-reflected: x^(4*128+32)
// and x^(4*128-32) fold four lanes; x^(128+32) and x^(128-32) fold one; x^64 folds the
// last 64 bits; the polynomial and floor(x^64 / polynomial) reduce.
OVIX_CARRY_LESS uint32_t byCarryLessMultiply(uint32_t r, const uint8_t* p, size_t n) noexcept {
  if (n < kCarryLessMinimum) return byTable(r, p, n);
  const __m128i fold4 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i fold1 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  const __m128i fold64 = _mm_set_epi64x(0, 0x163cd6124);
  const __m128i reduce = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

  __m128i x0 = _mm_xor_si128(load16(p), _mm_cvtsi32_si128(static_cast<int>(r)));
  __m128i x1 = load16(p + 16), x2 = load16(p + 32), x3 = load16(p + 48);
  p += 64;
  n -= 64;
  for (; n >= 64; n -= 64, p += 64) {
    x0 = fold(x0, fold4, load16(p));
    x1 = fold(x1, fold4, load16(p + 16));
    x2 = fold(x2, fold4, load16(p + 32));
    x3 = fold(x3, fold4, load16(p + 48));
  }
  __m128i x = fold(fold(fold(x0, fold1, x1), fold1, x2), fold1, x3);
  for (; n >= 16; n -= 16, p += 16) x = fold(x, fold1, load16(p));

  // 128 bits to 64 (with 32 zero bits appended), then 64 to 32 by Barrett's reduction.
  x = _mm_xor_si128(_mm_clmulepi64_si128(fold1, x, 0x01), _mm_srli_si128(x, 8));
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), fold64, 0x00),
                    _mm_srli_si128(x, 4));
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), reduce, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), reduce, 0x00);
  r = static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(t, x), 1));
  return byTable(r, p, n);
}

#undef OVIX_CARRY_LESS

bool hasCarryLessMultiply() noexcept {
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_PCLMUL) && (c & bit_SSE4_1);
  }();
  return has;
}

#else

uint32_t byCarryLessMultiply(uint32_t r, const uint8_t* p, size_t n) noexcept {
  return byTable(r, p, n);
}

bool hasCarryLessMultiply() noexcept { return false; }

#endif

}  // namespace crc32_paths

int__array__ref ovix_CRC32::makeTable() {
  int__array__ref t = newIntArray(256);
  const auto& base = sliceTables().t[0];
  for (int i = 0; i < 256; ++i) t->data[i] = static_cast<jint>(base[i]);
  return t;
}

int__array__ref ovix_CRC32::getTable() {
  if (!table) table = makeTable();
  return table;
}

jint ovix_CRC32::crc(const byte__array__ref& bytes, jint offset, jint length) {
  if (length <= 0) return 0;
  if (offset < 0 || offset > bytes->length - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes->data + offset);
  const size_t n = static_cast<size_t>(length);
  const uint32_t r = crc32_paths::hasCarryLessMultiply()
                         ? crc32_paths::byCarryLessMultiply(0xFFFFFFFFu, p, n)
                         : crc32_paths::byTable(0xFFFFFFFFu, p, n);
  return static_cast<jint>(~r);
}
