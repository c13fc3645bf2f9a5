/*
 * Runs the SHA-256 compression function over whole 64-byte blocks with the x86 SHA instructions,
 * updating the eight state words in place. hardwareAvailable checks the CPU once and caches the
 * answer. compressHardware may only be called after it returns true, because a CPU without these
 * instructions cannot execute them. On other targets hardwareAvailable is false and
 * compressHardware does nothing.
 */
#include "engine/core/Sha256Blocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define OVIX_SHA256_X86 1
#endif

namespace sha256 {

#if OVIX_SHA256_X86

namespace {

bool detect() noexcept {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // Leaf 1 reports SSSE3 and SSE4.1 in ECX. A CPU without that leaf counts as lacking them.
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  const bool sha = b & (1u << 29);
  return ssse3 && sse41 && sha;
}

}  // namespace

bool hardwareAvailable() noexcept {
  // The local static runs detect only once, even if several threads call this first at the same
  // time.
  static const bool has = detect();
  return has;
}

__attribute__((target("sha,sse4.1,ssse3"))) void compressHardware(uint32_t state[8],
                                                                 const uint8_t* data,
                                                                 size_t blocks) noexcept {
  // The round instruction keeps the working variables as ABEF and CDGH.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
  const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

  for (; blocks > 0; --blocks, data += 64) {
    const __m128i abefStart = abef, cdghStart = cdgh;
    __m128i w[4];  // the schedule's last sixteen words, four to a vector
#pragma GCC unroll 16
    // Sixteen groups of four rounds give the 64 rounds. Group g's schedule words live in w[g & 3],
    // overwriting the group from four steps back.
    for (int g = 0; g < 16; ++g) {
      __m128i& m = w[g & 3];
      if (g < 4) {
        m = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)),
                             byteSwap);
      } else {
        // W[t] = s1(W[t-2]) + W[t-7] + s0(W[t-15]) + W[t-16], four words at a time.
        m = _mm_sha256msg1_epu32(m, w[(g + 1) & 3]);
        m = _mm_add_epi32(m, _mm_alignr_epi8(w[(g + 3) & 3], w[(g + 2) & 3], 4));
        m = _mm_sha256msg2_epu32(m, w[(g + 3) & 3]);
      }
      // The aligned load needs kRoundConstants to start on a 16-byte boundary.
      __m128i k = _mm_add_epi32(
          m, _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * g)));
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
      // Each rnds2 runs two rounds on the low two words of k, so this shuffle moves the upper two
      // words down.
      k = _mm_shuffle_epi32(k, 0x0E);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
    }
    // SHA-256's feed-forward adds the state from before the block.
    abef = _mm_add_epi32(abef, abefStart);
    cdgh = _mm_add_epi32(cdgh, cdghStart);
  }

  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  dcba = _mm_blend_epi16(feba, dchg, 0xF0);
  hgfe = _mm_alignr_epi8(dchg, feba, 8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}

#else

bool hardwareAvailable() noexcept { return false; }
void compressHardware(uint32_t*, const uint8_t*, size_t) noexcept {}

#endif

}  // namespace sha256
