/*
 * Arithmetic on numbers held as arrays of 32-bit words, least significant first, over
 * caller-supplied arrays and lengths, with nothing allocated. Carries and borrows ride in 64-bit
 * accumulators whose high half feeds the next word. Multiplication builds on multiplyWordsByWord
 * and long division on divideDoubleWord and subtractMultiple; words are read as unsigned except
 * the top word in the bit-length routines.
 */
#include "runtime/MultiPrecision.h"

#include <bit>

#include "runtime/Arith.h"

namespace {

using arith::u32;
inline jint s32(uint64_t w) noexcept { return static_cast<jint>(static_cast<uint32_t>(w)); }

}  // namespace

// Returns the carry out of the top word, 0 or 1: 0xFFFFFFFF plus 1 leaves word 0 and returns 1; a
// word plus a word plus a carry stays below 2^33.
jint java_math_MultiPrecision::addWords(const Words& dest, const Words& x, const Words& y, jint n) {
  jint* d = dest->data;
  const jint* a = x->data;
  const jint* b = y->data;
  uint64_t carry = 0;
  for (jint i = 0; i < n; ++i) {
    carry += static_cast<uint64_t>(u32(a[i])) + u32(b[i]);
    d[i] = s32(carry);
    carry >>= 32;
  }
  return static_cast<jint>(carry);
}

jint java_math_MultiPrecision::multiplyWordsByWord(const Words& dest, const Words& x, jint n,
                                                   jint y) {
  jint* d = dest->data;
  const jint* a = x->data;
  const uint64_t m = u32(y);
  uint64_t carry = 0;
  for (jint i = 0; i < n; ++i) {
    carry += u32(a[i]) * m;
    d[i] = s32(carry);
    carry >>= 32;
  }
  return s32(carry);
}

void java_math_MultiPrecision::multiplyWords(const Words& dest, const Words& x, jint xlen,
                                             const Words& y, jint ylen) {
  // Row 0 sets all of dest[0..xlen], so later rows can add into it; dest must be apart from x and
  // y, which later rows reread.
  dest->data[xlen] = multiplyWordsByWord(dest, x, xlen, y->data[0]);
  jint* d = dest->data;
  const jint* a = x->data;
  for (jint i = 1; i < ylen; ++i) {
    const uint64_t m = u32(y->data[i]);
    uint64_t carry = 0;
    for (jint j = 0; j < xlen; ++j) {
      carry += u32(a[j]) * m + u32(d[i + j]);
      d[i + j] = s32(carry);
      carry >>= 32;
    }
    d[i + xlen] = s32(carry);
  }
}

jlong java_math_MultiPrecision::divideDoubleWord(jlong n, jint d) {
  // A native unsigned division; the caller guarantees the quotient fits a word. A zero
  // divisor cannot come from the callers here (divisors are normalised or checked), but
  // it must not reach the hardware divide: it gives quotient 0 and remainder n's low word.
  const uint64_t num = static_cast<uint64_t>(n);
  const uint64_t den = u32(d);
  if (den == 0) return static_cast<jlong>((num & 0xFFFFFFFFu) << 32);
  // Remainder goes in the high word, quotient in the low: n = 100, d = 7 packs as (2 << 32) | 14.
  const uint64_t q = num / den;
  const uint64_t r = num % den;
  return static_cast<jlong>((r << 32) | (q & 0xFFFFFFFFu));
}

jint java_math_MultiPrecision::divideWordsByWord(const Words& quotient, const Words& dividend,
                                                 jint len, jint divisor) {
  jint* q = quotient->data;
  const jint* a = dividend->data;
  uint64_t r = 0;
  jint i = len - 1;
  // A top word below the divisor gives quotient word 0 and becomes the starting remainder; len 0
  // writes nothing and returns 0.
  if (i >= 0 && u32(a[i]) < u32(divisor)) {
    r = u32(a[i]);
    q[i--] = 0;
  }
  for (; i >= 0; --i) {
    const uint64_t n = (r << 32) | u32(a[i]);
    const uint64_t qr = static_cast<uint64_t>(divideDoubleWord(static_cast<jlong>(n), divisor));
    q[i] = s32(qr);
    r = qr >> 32;
  }
  return s32(r);
}

jint java_math_MultiPrecision::subtractMultiple(const Words& dest, jint offset, const Words& x,
                                                jint len, jint y) {
  jint* d = dest->data + offset;
  const jint* a = x->data;
  const uint64_t m = u32(y);
  uint32_t borrow = 0;
  for (jint i = 0; i < len; ++i) {
    const uint64_t prod = u32(a[i]) * m + borrow;
    const uint32_t low = static_cast<uint32_t>(prod);
    uint32_t high = static_cast<uint32_t>(prod >> 32);
    const uint32_t before = u32(d[i]);
    const uint32_t after = before - low;
    // high cannot overflow here: it reaches 2^32 - 1 only when the product is exactly 2^64 - 2^32,
    // whose low word is 0 and never wraps.
    if (after > before) ++high;  // the subtraction wrapped
    d[i] = static_cast<jint>(after);
    borrow = high;
  }
  return static_cast<jint>(borrow);
}

// On entry z[0..nx] holds the dividend and y a divisor with its top bit set; afterwards z[ny..nx]
// holds the quotient words and z[0..ny-1] the remainder.
void java_math_MultiPrecision::divideWords(const Words& zds, jint nx, const Words& y, jint ny) {
  jint* z = zds->data;
  const jint* v = y->data;
  const uint32_t top = u32(v[ny - 1]);
  for (jint j = nx; j >= ny; --j) {
    // Estimated from the top divisor word alone: with that word normalised the estimate
    // is at most two too large, and the add-back loop below corrects it.
    uint32_t qhat;
    if (u32(z[j]) == top) {
      qhat = 0xFFFFFFFFu;
    } else {
      const uint64_t w = (static_cast<uint64_t>(u32(z[j])) << 32) | u32(z[j - 1]);
      qhat = static_cast<uint32_t>(divideDoubleWord(static_cast<jlong>(w), v[ny - 1]));
    }
    if (qhat != 0) {
      const uint32_t borrow = u32(subtractMultiple(zds, j - ny, y, ny, static_cast<jint>(qhat)));
      // num is the window's top word minus the borrow; non-zero means qhat was too large, and each
      // add-back lowers qhat and adds its carry to num until it returns to zero.
      int64_t num = static_cast<int64_t>(u32(z[j])) - static_cast<int64_t>(borrow);
      while (num != 0) {
        --qhat;
        uint64_t carry = 0;
        for (jint i = 0; i < ny; ++i) {
          carry += static_cast<uint64_t>(u32(z[j - ny + i])) + u32(v[i]);
          z[j - ny + i] = s32(carry);
          carry >>= 32;
        }
        z[j] = static_cast<jint>(u32(z[j]) + static_cast<uint32_t>(carry));
        num += static_cast<int64_t>(carry);
      }
    }
    z[j] = static_cast<jint>(qhat);
  }
}

// Radix 10 gives 9 (10^9 fits a word, 10^10 does not); up to radix 256 each is the largest k with
// radix^k at most 2^32, and above 256 it is 1.
jint java_math_MultiPrecision::digitsPerWord(jint radix) noexcept {
  if (radix <= 2) return 32;
  if (radix == 3) return 20;
  if (radix == 4) return 16;
  if (radix <= 7) return 18 - radix;
  if (radix <= 9) return 10;
  if (radix <= 11) return 9;
  if (radix <= 16) return 8;
  if (radix <= 23) return 7;
  if (radix <= 40) return 6;
  if (radix <= 256) return 4;
  return 1;
}

jint java_math_MultiPrecision::leadingZeros(jint word) noexcept {
  return std::countl_zero(u32(word));
}

jint java_math_MultiPrecision::compareWords(const Words& x, const Words& y, jint n) {
  for (jint i = n - 1; i >= 0; --i) {
    const uint32_t a = u32(x->data[i]), b = u32(y->data[i]);
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

jint java_math_MultiPrecision::compareWordsLen(const Words& x, jint xlen, const Words& y,
                                               jint ylen) {
  // Lengths are compared first, so each length must exclude zero top words for the result to
  // follow the values.
  if (xlen != ylen) return xlen > ylen ? 1 : -1;
  return compareWords(x, y, xlen);
}

jint java_math_MultiPrecision::shiftRightWords(const Words& dest, const Words& x, jint start,
                                               jint len, jint count) {
  jint* d = dest->data;
  const jint* a = x->data + start;
  // count must be 1..31, since count 0 would shift by 32, which C++ leaves undefined;
  // shiftRightOrCopy copies for 0.
  const int back = 32 - count;
  uint32_t low = u32(a[0]);
  const jint out = static_cast<jint>(low << back);
  for (jint i = 1; i < len; ++i) {
    const uint32_t high = u32(a[i]);
    d[i - 1] = static_cast<jint>((low >> count) | (high << back));
    low = high;
  }
  d[len - 1] = static_cast<jint>(low >> count);
  return out;
}

void java_math_MultiPrecision::shiftRightOrCopy(const Words& dest, const Words& x, jint start,
                                                jint len, jint count) {
  if (count > 0) {
    shiftRightWords(dest, x, start, len, count);
  } else {
    for (jint i = 0; i < len; ++i) dest->data[i] = x->data[start + i];
  }
}

jint java_math_MultiPrecision::shiftLeftWords(const Words& dest, jint offset, const Words& x,
                                              jint len, jint count) {
  jint* d = dest->data + offset;
  const jint* a = x->data;
  const int back = 32 - count;
  // Working down from the top reads each source word before dest overwrites it, so dest may be x
  // itself.
  uint32_t high = u32(a[len - 1]);
  const jint out = static_cast<jint>(high >> back);
  for (jint i = len - 1; i > 0; --i) {
    const uint32_t low = u32(a[i - 1]);
    d[i] = static_cast<jint>((high << count) | (low >> back));
    high = low;
  }
  d[0] = static_cast<jint>(high << count);
  return out;
}

jint java_math_MultiPrecision::bitLengthOfInt(jint i) noexcept {
  // Negative values fold to their complement, giving the length without the sign: -1 gives 0 and
  // -128 gives 7.
  return 32 - leadingZeros(i ^ (i >> 31));
}

jint java_math_MultiPrecision::bitLengthOfWords(const Words& words, jint len) {
  // The top word is read as signed, so a top word of 0xFFFFFFFF adds no bits to 32 (len - 1).
  return bitLengthOfInt(words->data[len - 1]) + 32 * (len - 1);
}
