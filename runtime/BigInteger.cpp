/*
 * Implements immutable signed big integers in a canonical form: a value that fits an int lives in
 * ival with a null word array, and any other value is a two's complement word array that fromWords
 * trims to its shortest length. Constructors and every arithmetic step build a fresh array, often
 * one word longer than needed so the sign stays clear, and then pass it through fromWords, which
 * sends one-word results to valueOf and its cache of small values. Multiplication, division and
 * text output work on unsigned magnitudes from magnitudeWords and restore the sign afterwards.
 * mod, modInverse and modPow build on the floor division in divideValues, and modPow hands odd
 * moduli to Montgomery multiplication. clinit makes ZERO, ONE and TEN, which several methods
 * return directly; valueOf only skips its cache while smallValues is still unset.
 */
#include "runtime/BigInteger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/Arith.h"
#include "runtime/Boxed.h"
#include "runtime/Character.h"
#include "runtime/Exceptions.h"
#include "runtime/Montgomery.h"
#include "runtime/MultiPrecision.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringConstants.h"

using MP = java_math_MultiPrecision;
using BigRef = java_math_BigInteger__ref;

StaticRef<BigRef> java_math_BigInteger::ZERO;
StaticRef<BigRef> java_math_BigInteger::ONE;
StaticRef<BigRef> java_math_BigInteger::TEN;
StaticRef<java_math_BigInteger__array__ref> java_math_BigInteger::smallValues;

namespace {

// Together with kMaxCached this gives 357 cache slots; a value v sits at index v - kMinCached, so
// -100 is at 0 and 256 is at 356.
constexpr jint kMinCached = -100;
constexpr jint kMaxCached = 256;

using arith::u32;

// Makes a new object outside the cache, with null words and the value in ival.
BigRef newPlain(jint v) {
  BigRef r = make<java_math_BigInteger>();
  r->ival = v;
  return r;
}

// Two's complement negation of len words in place.
void negateInPlace(jint* w, jint len) {
  // The carry starts at 1, so each word becomes ~w plus the carry out of the word below. For
  // example, the single word 5 gives ~5 + 1 = 0xFFFFFFFB, which is -5, with no carry left.
  uint64_t carry = 1;
  for (jint i = 0; i < len; ++i) {
    carry += static_cast<uint32_t>(~w[i]);
    w[i] = static_cast<jint>(static_cast<uint32_t>(carry));
    carry >>= 32;
  }
}

// Length without top zero words, at least 1 (for unsigned magnitudes).
jint unsignedLength(const jint* w, jint len) {
  while (len > 1 && w[len - 1] == 0) --len;
  return len;
}

[[noreturn]] void throwArithmetic(const StaticRef<java_lang_String__ref>& message) {
  throwNew<java_lang_ArithmeticException>(message.ref());
}

}  // namespace

java_math_BigInteger::~java_math_BigInteger() = default;

// smallValues is allocated before the constants so they can be placed in their slots; valueOf(0),
// valueOf(1) and valueOf(10) then return the ZERO, ONE and TEN objects, and the other slots are
// filled on demand.
void java_math_BigInteger::clinit() {
  smallValues = newBigIntegerArray(kMaxCached - kMinCached + 1);
  ZERO = newPlain(0);
  ONE = newPlain(1);
  TEN = newPlain(10);
  smallValues->data[0 - kMinCached] = ZERO;
  smallValues->data[1 - kMinCached] = ONE;
  smallValues->data[10 - kMinCached] = TEN;
}

// ---- Construction and canonical form ----

BigRef java_math_BigInteger::valueOf(jlong v) {
  // The null test lets valueOf run before clinit without the cache. For example, v = -5 maps to
  // slot 95.
  if (v >= kMinCached && v <= kMaxCached && smallValues) {
    BigRef& entry = smallValues->data[v - kMinCached];
    if (!entry) entry = newPlain(static_cast<jint>(v));
    return entry;
  }
  if (v == static_cast<jint>(v)) return newPlain(static_cast<jint>(v));
  // A long outside the int range always needs exactly two words, low word first. For example, 2^32
  // becomes {0, 1}.
  BigRef r = make<java_math_BigInteger>();
  r->ival = 2;
  r->words = newIntArray(2);
  r->words->data[0] = static_cast<jint>(static_cast<uint64_t>(v));
  r->words->data[1] = static_cast<jint>(static_cast<uint64_t>(v) >> 32);
  return r;
}

// Converts big-endian bytes to little-endian words, with one word more than n / 4. For example, 5
// bytes give 2 words: the first byte goes into the top word and the next four go into word 0. When
// n is a multiple of 4, the top word is pure sign fill.
java_math_BigInteger::Words java_math_BigInteger::wordsFromBytes(const byte__array__ref& bytes,
                                                                 jint signFill) {
  const jint n = bytes->length;
  const jint nw = n / 4 + 1;
  Words w = newIntArray(nw);
  const jbyte* b = bytes->data;
  jint i = 0;
  // top starts as the fill (0 or all ones), and shifting it left 8 bits per leading byte leaves
  // the fill bits above those bytes.
  uint32_t top = u32(signFill);
  for (; i < n % 4; ++i) top = (top << 8) | static_cast<uint8_t>(b[i]);
  w->data[nw - 1] = static_cast<jint>(top);
  for (jint k = nw - 2; k >= 0; --k, i += 4) {
    w->data[k] = static_cast<jint>(static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << 24 |
                                   static_cast<uint32_t>(static_cast<uint8_t>(b[i + 1])) << 16 |
                                   static_cast<uint32_t>(static_cast<uint8_t>(b[i + 2])) << 8 |
                                   static_cast<uint8_t>(b[i + 3]));
  }
  return w;
}

// Drops a top word only when it merely repeats the sign of the word below. For example,
// {0x80000000, 0} keeps both words, because dropping the 0 would turn 2^31 negative.
jint java_math_BigInteger::significantWords(const Words& words, jint len) {
  const jint* w = words->data;
  while (len > 1) {
    const jint top = w[len - 1], below = w[len - 2];
    if ((top == 0 && below >= 0) || (top == -1 && below < 0)) {
      --len;
    } else {
      break;
    }
  }
  return len;
}

// The trimmed length becomes ival, and any words of the array above it are never read. A one-word
// result goes through valueOf so that small values come from the cache.
BigRef java_math_BigInteger::fromWords(const Words& words, jint len) {
  len = significantWords(words, len);
  if (len == 1) return valueOf(words->data[0]);
  BigRef r = make<java_math_BigInteger>();
  r->ival = len;
  r->words = words;
  return r;
}

BigRef java_math_BigInteger::fromBytes(const byte__array__ref& bytes) {
  if (!bytes || bytes->length == 0) throwNew<java_lang_NumberFormatException>();
  // The sign bit of the first byte chooses the fill, so {0xFF} reads as -1 and {0x00, 0xFF} reads
  // as 255.
  const Words w = wordsFromBytes(bytes, bytes->data[0] < 0 ? -1 : 0);
  return fromWords(w, w->length);
}

BigRef java_math_BigInteger::fromSignMagnitude(jint signum, const byte__array__ref& magnitude) {
  if (!magnitude || signum < -1 || signum > 1) throwNew<java_lang_NumberFormatException>();
  if (signum == 0) {
    for (jint i = 0; i < magnitude->length; ++i) {
      if (magnitude->data[i] != 0) throwNew<java_lang_NumberFormatException>();
    }
    return ZERO;
  }
  // A fill of 0 plus the spare word keeps a magnitude whose high bit is set positive; an empty
  // magnitude gives zero, which negates to zero.
  const Words w = wordsFromBytes(magnitude, 0);
  BigRef r = fromWords(w, w->length);
  return signum < 0 ? r->negate() : r;
}

// ---- Queries ----

jint java_math_BigInteger::wordAt(jint i) const noexcept {
  // Indexes past the stored words return the sign fill (0 or -1), so loops can read any index of
  // either operand.
  if (!words) return i == 0 ? ival : ival >> 31;
  return i < ival ? words->data[i] : words->data[ival - 1] >> 31;
}

bool java_math_BigInteger::isNegative() const noexcept {
  return (words ? words->data[ival - 1] : ival) < 0;
}

jlong java_math_BigInteger::longValue() const noexcept {
  // In canonical form a non-null array has at least two words, so data[1] exists; for longer
  // values only the low 64 bits are read.
  if (!words) return ival;
  return static_cast<jlong>(static_cast<uint64_t>(u32(words->data[1])) << 32 | u32(words->data[0]));
}

jint java_math_BigInteger::hashCode() {
  if (!words) return ival;
  // Mixes the lowest word with the top word, which holds the sign.
  return static_cast<jint>(u32(words->data[0]) + u32(words->data[ival - 1]));
}

bool java_math_BigInteger::equalValues(const java_math_BigInteger& x,
                                       const java_math_BigInteger& y) {
  // Because both values are canonical, equal numbers have the same kind of representation, length
  // and words.
  if (x.ival != y.ival || !x.words != !y.words) return false;
  if (!x.words) return true;
  return std::equal(x.words->data, x.words->data + x.ival, y.words->data);
}

bool java_math_BigInteger::equals(const java_lang_Object__ref& other) {
  return isInstanceOf<java_math_BigInteger>(other) &&
         equalValues(*this, *static_cast<java_math_BigInteger*>(other.object));
}

jint java_math_BigInteger::compareValues(const java_math_BigInteger& x,
                                         const java_math_BigInteger& y) {
  // Two int values compare directly; a mix of int and word values is decided by sign or by word
  // count below, because int values count as one word and word values as at least two.
  if (!x.words && !y.words) return x.ival < y.ival ? -1 : (x.ival > y.ival ? 1 : 0);
  const bool xneg = x.isNegative(), yneg = y.isNegative();
  if (xneg != yneg) return xneg ? -1 : 1;
  const jint xlen = x.wordCount(), ylen = y.wordCount();
  // More words mean a larger magnitude, which is larger for positive values and smaller for
  // negative ones. For example, two negative values with xlen 3 and ylen 2 give (true != true) =
  // false, so -1.
  if (xlen != ylen) return (xlen > ylen) != xneg ? 1 : -1;
  // Same sign and length: two's complement words order as unsigned ones.
  return MP::compareWords(x.words, y.words, xlen);
}

jint java_math_BigInteger::compareTo(const ref& other) const {
  return compareValues(*this, *other);
}

jint java_math_BigInteger::bitLength() const {
  return words ? MP::bitLengthOfWords(words, ival) : MP::bitLengthOfInt(ival);
}

byte__array__ref java_math_BigInteger::toByteArray() const {
  // The extra byte leaves room for the sign bit. For example, 255 has bitLength 8 and gives the 2
  // bytes {0x00, 0xFF}.
  const jint n = bitLength() / 8 + 1;
  byte__array__ref bytes = newByteArray(n);
  for (jint b = 0; b < n; ++b) {
    // Byte b comes from word b / 4, shifted by 8 * (b % 4), and is stored from the end so the
    // output is big-endian.
    bytes->data[n - 1 - b] = static_cast<jbyte>(u32(wordAt(b >> 2)) >> ((b & 3) * 8));
  }
  return bytes;
}

// ---- Sums and products ----

java_math_BigInteger::Words java_math_BigInteger::negateWords(const java_math_BigInteger& x,
                                                              jint len) {
  Words r = newIntArray(len);
  // Reading through wordAt fills any words past the value with its sign before the negation.
  for (jint i = 0; i < len; ++i) r->data[i] = x.wordAt(i);
  negateInPlace(r->data, len);
  return r;
}

BigRef java_math_BigInteger::negate() const {
  // Widening to jlong first lets -(-2^31) = 2^31 be formed; valueOf then gives it two words.
  if (!words) return valueOf(-static_cast<jlong>(ival));
  // One extra word: the negation of the most negative n-word value needs n + 1.
  const Words r = negateWords(*this, ival + 1);
  return fromWords(r, ival + 1);
}

BigRef java_math_BigInteger::add(const ref& x, const ref& y) {
  // A sum of two ints cannot overflow a jlong.
  if (!x->words && !y->words) return valueOf(static_cast<jlong>(x->ival) + y->ival);
  // The extra word takes the final carry. Sign fills read through wordAt make this plain two's
  // complement addition, and the carry out of the top word is dropped.
  const jint len = std::max(x->wordCount(), y->wordCount()) + 1;
  Words r = newIntArray(len);
  uint64_t carry = 0;
  for (jint i = 0; i < len; ++i) {
    carry += static_cast<uint64_t>(u32(x->wordAt(i))) + u32(y->wordAt(i));
    r->data[i] = static_cast<jint>(static_cast<uint32_t>(carry));
    carry >>= 32;
  }
  return fromWords(r, len);
}

BigRef java_math_BigInteger::addScaled(const ref& x, jint k, const ref& y) {
  return add(x, multiplyByInt(y, k));
}

BigRef java_math_BigInteger::addInt(const ref& x, jint k) {
  if (!x->words) return valueOf(static_cast<jlong>(x->ival) + k);
  return add(x, valueOf(k));
}

// dest must hold at least wordCount() words; the words above the magnitude are zeroed, and the
// returned count may still include zero top words.
jint java_math_BigInteger::magnitudeWords(const java_math_BigInteger& x, const Words& dest) {
  const jint len = x.wordCount();
  for (jint i = 0; i < len; ++i) dest->data[i] = x.wordAt(i);
  // The magnitude of a negative n-word value always fits n unsigned words.
  if (x.isNegative()) negateInPlace(dest->data, len);
  std::fill(dest->data + len, dest->data + dest->length, 0);
  return len;
}

BigRef java_math_BigInteger::multiplyByInt(const ref& x, jint y) {
  if (y == 0) return ZERO;
  // The same object is returned, which is allowed because values are immutable.
  if (y == 1) return x;
  // The product of two ints always fits a jlong.
  if (!x->words) return valueOf(static_cast<jlong>(x->ival) * y);
  const jint len = x->ival;
  Words r = newIntArray(len + 2);
  magnitudeWords(*x, r);
  // An unsigned magnitude, so INT_MIN becomes 0x80000000 without overflow.
  const uint32_t ymag = y < 0 ? 0u - u32(y) : u32(y);
  // The returned word is stored just above the len product words, and the top word stays zero as
  // the sign word until the negation below.
  r->data[len] = MP::multiplyWordsByWord(r, r, len, static_cast<jint>(ymag));
  if (x->isNegative() != (y < 0)) negateInPlace(r->data, len + 2);
  return fromWords(r, len + 2);
}

BigRef java_math_BigInteger::multiplyValues(const ref& x, const ref& y) {
  if (!x->words) return multiplyByInt(y, x->ival);
  if (!y->words) return multiplyByInt(x, y->ival);
  Words xm = newIntArray(x->ival);
  Words ym = newIntArray(y->ival);
  // Zero top words are trimmed from both magnitudes, and the swap below puts the longer one first.
  jint xlen = unsignedLength(xm->data, magnitudeWords(*x, xm));
  jint ylen = unsignedLength(ym->data, magnitudeWords(*y, ym));
  if (xlen < ylen) {
    std::swap(xm, ym);
    std::swap(xlen, ylen);
  }
  const jint len = xlen + ylen + 1;  // one word above the product keeps its sign clear
  Words r = newIntArray(len);
  MP::multiplyWords(r, xm, xlen, ym, ylen);
  if (x->isNegative() != y->isNegative()) negateInPlace(r->data, len);
  return fromWords(r, len);
}

// ---- Division ----

void java_math_BigInteger::divideLongs(jlong x, jlong y, ref* quotient, ref* remainder) {
  // C++ division truncates towards zero, so an inexact result with differing signs is moved down
  // by one. For example, -7 / 2 gives q = -3, r = -1, which become q = -4, r = 1.
  jlong q = x / y;
  jlong r = x % y;
  if (r != 0 && (x < 0) != (y < 0)) {
    --q;
    r += y;
  }
  if (quotient) *quotient = valueOf(q);
  if (remainder) *remainder = valueOf(r);
}

void java_math_BigInteger::divideValues(const ref& x, const ref& y, ref* quotient, ref* remainder) {
  // Follows the documented zero-divisor rule before any word work, so the magnitude code never
  // sees a zero divisor.
  if (y->isZero()) {
    if (quotient) *quotient = ZERO;
    if (remainder) *remainder = x;
    return;
  }
  // INT64_MIN is left to the word path, because INT64_MIN / -1 overflows a jlong.
  if (x->fitsLong() && y->fitsLong() && x->longValue() != INT64_MIN &&
      y->longValue() != INT64_MIN) {
    divideLongs(x->longValue(), y->longValue(), quotient, remainder);
    return;
  }

  // Magnitudes; the dividend gets two spare words for the normalising shift and for
  // the zero top word the long division reads.
  const Words xm = newIntArray(x->wordCount() + 2);
  Words ym = newIntArray(y->wordCount());
  jint nx = unsignedLength(xm->data, magnitudeWords(*x, xm));
  const jint ny = unsignedLength(ym->data, magnitudeWords(*y, ym));

  BigRef qm, rm;  // magnitudes of quotient and remainder
  // This compares unsigned magnitudes; when they are equal the quotient is exactly 1 and the
  // remainder is 0.
  const jint cmp = MP::compareWordsLen(xm, nx, ym, ny);
  if (cmp < 0) {
    qm = ZERO;
    // The word at nx is zero after trimming, so counting it keeps the remainder non-negative.
    rm = fromWords(xm, nx + 1);
  } else if (cmp == 0) {
    qm = ONE;
    rm = ZERO;
  } else if (ny == 1) {
    const Words q = newIntArray(nx + 1);
    const jint r = MP::divideWordsByWord(q, xm, nx, ym->data[0]);
    qm = fromWords(q, nx + 1);
    // The remainder is unsigned, so it goes through jlong, and a value of 2^31 or more stays
    // positive.
    rm = valueOf(static_cast<jlong>(u32(r)));
  } else {
    // Normalising shifts the divisor until its top bit is set, and shifts the dividend by the same
    // amount; the bits pushed out of the dividend go into the spare word at nx.
    const jint shift = MP::leadingZeros(ym->data[ny - 1]);
    if (shift != 0) {
      MP::shiftLeftWords(ym, 0, ym, ny, shift);
      xm->data[nx] = MP::shiftLeftWords(xm, 0, xm, nx, shift);
      ++nx;
    }
    if (nx == ny) xm->data[nx++] = 0;
    // The code below reads the remainder from words 0 .. ny - 1 of xm and the quotient from word
    // ny up.
    MP::divideWords(xm, nx, ym, ny);
    const Words r = newIntArray(ny + 1);
    // Shifting right by the same amount undoes the normalisation of the remainder. The spare top
    // words of r and q stay clear, so both read as non-negative.
    MP::shiftRightOrCopy(r, xm, 0, ny, shift);
    const jint qlen = nx - ny + 1;
    const Words q = newIntArray(qlen + 1);
    std::copy(xm->data + ny, xm->data + ny + qlen, q->data);
    qm = fromWords(q, qlen + 1);
    rm = fromWords(r, ny + 1);
  }

  // Floor adjustment: with signs that differ, the quotient rounds away from zero and the
  // remainder is counted from the divisor's side.
  const bool xneg = x->isNegative(), yneg = y->isNegative();
  // For example, -7 by 2 gives magnitudes q 3, r 1; the signs differ, so q becomes 4 and then -4,
  // and r becomes 2 - 1 = 1. Likewise, 7 by -2 gives q -4 and r -1.
  if (xneg != yneg) {
    if (!rm->isZero()) {
      qm = addInt(qm, 1);
      rm = addScaled(yneg ? y->negate() : y, -1, rm);
    }
    qm = qm->negate();
  }
  if (yneg) rm = rm->negate();
  if (quotient) *quotient = qm;
  if (remainder) *remainder = rm;
}

BigRef java_math_BigInteger::mod(const ref& m) const {
  // With a positive divisor, floor division leaves the remainder in 0 .. m - 1.
  if (m->isNegative() || m->isZero()) throwArithmetic(strings::bigIntegerNonPositiveModulus);
  BigRef r;
  divideValues(self(), m, nullptr, &r);
  return r;
}

// ---- Shifts and masks ----

BigRef java_math_BigInteger::shiftBy(const ref& x, jint count) {
  if (count == 0) return x;
  const jint len = x->wordCount();
  Words xw = x->words;
  // An int value is wrapped into a one-word array so both shift directions read words.
  if (!xw) {
    xw = newIntArray(1);
    xw->data[0] = x->ival;
  }
  if (count > 0) {
    const jint wordShift = count >> 5, bits = count & 31;
    // One word above the shifted value receives the bits pushed out of the old top word.
    const jint rlen = len + wordShift + 1;
    Words r = newIntArray(rlen);
    const jint top = x->wordAt(len - 1);
    if (bits == 0) {
      std::copy(xw->data, xw->data + len, r->data + wordShift);
      r->data[rlen - 1] = top >> 31;
    } else {
      MP::shiftLeftWords(r, wordShift, xw, len, bits);
      // The arithmetic shift gives the bits pushed out of the top word, sign-extended. For
      // example, a top word of 0x40000000 shifted by 4 gives 4.
      r->data[rlen - 1] = top >> (32 - bits);
    }
    return fromWords(r, rlen);
  }
  // Right shift by n = -count; INT_MIN stays negative under wrapping and counts as a
  // shift past every word.
  const jint n = arith::neg(count);
  const jint wordShift = n < 0 ? len : n >> 5, bits = n & 31;
  // Shifting out every word leaves only the sign, so the result is -1 or 0, which matches rounding
  // towards minus infinity.
  if (wordShift >= len) return x->isNegative() ? valueOf(-1) : ZERO;
  const jint rlen = len - wordShift;
  Words r = newIntArray(rlen);
  MP::shiftRightOrCopy(r, xw, wordShift, rlen, bits);
  if (bits != 0 && x->isNegative()) {
    // For a negative value the vacated high bits of the new top word are set to ones. For example,
    // bits = 4 sets 0xF0000000.
    r->data[rlen - 1] = static_cast<jint>(u32(r->data[rlen - 1]) | (~0u << (32 - bits)));
  }
  return fromWords(r, rlen);
}

// Passes -n to shiftBy.
BigRef java_math_BigInteger::shiftRight(jint n) const { return shiftBy(self(), arith::neg(n)); }

BigRef java_math_BigInteger::andInt(const ref& x, jint k) {
  if (!x->words) return valueOf(x->ival & k);
  // A non-negative k has zero sign fill, so only the low word survives and the result is
  // non-negative.
  if (k >= 0) return valueOf(x->words->data[0] & k);
  // A negative k has all-ones sign fill, so every word above the lowest is kept unchanged.
  Words r = newIntArray(x->ival);
  std::copy(x->words->data, x->words->data + x->ival, r->data);
  r->data[0] &= k;
  return fromWords(r, x->ival);
}

BigRef java_math_BigInteger::andValues(const ref& x, const ref& y) {
  if (!y->words) return andInt(x, y->ival);
  if (!x->words) return andInt(y, x->ival);
  // Above the longer value both words are sign fills, so its length suffices.
  const jint len = std::max(x->ival, y->ival);
  Words r = newIntArray(len);
  for (jint i = 0; i < len; ++i) r->data[i] = x->wordAt(i) & y->wordAt(i);
  return fromWords(r, len);
}

// ---- Modular inverse and power ----

BigRef java_math_BigInteger::inverseStepInt(jint a, jint m) {
  // Extended Euclid on 0 < a < m: track the coefficient of a only.
  jlong r0 = m, r1 = a, t0 = 0, t1 = 1;
  // For example, a = 3, m = 7: the remainders run 7, 3, 1, 0 while the coefficient t0 ends at -2.
  // r0 is 1, and -2 + 7 = 5, and 3 * 5 = 15 ≡ 1 (mod 7). jlong keeps q * t1 from overflowing an
  // int.
  while (r1 != 0) {
    const jlong q = r0 / r1;
    const jlong r2 = r0 - q * r1;
    r0 = r1;
    r1 = r2;
    const jlong t2 = t0 - q * t1;
    t0 = t1;
    t1 = t2;
  }
  // A gcd other than 1 means no inverse exists.
  if (r0 != 1) throwArithmetic(strings::bigIntegerNotInvertible);
  return valueOf(t0 < 0 ? t0 + m : t0);
}

BigRef java_math_BigInteger::inverseStep(const ref& a, const ref& m) {
  // Both operands are positive here, so floor division matches the usual Euclidean step.
  BigRef r0 = m, r1 = a, t0 = ZERO, t1 = ONE;
  while (!r1->isZero()) {
    BigRef q, r2;
    divideValues(r0, r1, &q, &r2);
    r0 = r1;
    r1 = r2;
    BigRef t2 = add(t0, multiplyValues(q, t1)->negate());
    t0 = t1;
    t1 = t2;
  }
  if (!r0->isOne()) throwArithmetic(strings::bigIntegerNotInvertible);
  // A single addition of m brings a negative coefficient into 0 .. m - 1.
  return t0->isNegative() ? add(t0, m) : t0;
}

BigRef java_math_BigInteger::modInverse(const ref& m) const {
  if (m->isNegative() || m->isZero()) throwArithmetic(strings::bigIntegerNonPositiveModulo);
  if (m->isOne()) return ZERO;
  // Reduced first, so that a value congruent to 0 or 1 cannot reach a division by zero
  // or a false "not invertible".
  const BigRef a = mod(m);
  if (a->isZero()) throwArithmetic(strings::bigIntegerNotInvertible);
  if (a->isOne()) return ONE;
  // When m fits an int, the reduced a does as well, so the jlong loop is enough.
  if (!m->words) return inverseStepInt(a->ival, m->ival);
  return inverseStep(a, m);
}

BigRef java_math_BigInteger::modPow(const ref& exponent, const ref& m) const {
  if (m->isNegative() || m->isZero()) throwArithmetic(strings::bigIntegerNonPositiveModulo);
  // Every number is 0 modulo 1, whatever the exponent.
  if (m->isOne()) return ZERO;
  // A negative exponent raises the inverse to its magnitude, so a base with no inverse throws
  // here.
  if (exponent->isNegative()) return modInverse(m)->modPow(exponent->negate(), m);
  if (exponent->isOne()) return mod(m);
  // The base is reduced first, as oddModPow expects.
  if (!exponent->isZero() && (m->wordAt(0) & 1) != 0) return oddModPow(mod(m), exponent, m);
  // Montgomery reduction needs an odd modulus: even ones (and exponent 0) keep
  // square-and-multiply from the lowest exponent bit up, reducing by division.
  BigRef s = ONE;
  BigRef t = mod(m);
  const jint bits = exponent->bitLength();
  // s gathers the product while t holds base^(2^i) mod m. For example, exponent 5 (binary 101)
  // multiplies s by t at i = 0 and i = 2 and skips the final squaring. An exponent of 0 skips the
  // loop and gives 1.
  for (jint i = 0; i < bits; ++i) {
    if ((exponent->wordAt(i >> 5) >> (i & 31)) & 1) {
      BigRef r;
      divideValues(multiplyValues(s, t), m, nullptr, &r);
      s = r;
    }
    if (i + 1 < bits) {
      BigRef r;
      divideValues(multiplyValues(t, t), m, nullptr, &r);
      t = r;
    }
  }
  return s;
}

BigRef java_math_BigInteger::oddModPow(const ref& base, const ref& exponent, const ref& m) {
  // Plain unsigned words for the word-level arithmetic: base and exponent are not
  // negative, and the modulus' top word is not zero once its sign word is dropped.
  auto unsignedWords = [](const java_math_BigInteger& x, jint count) {
    std::vector<uint32_t> w(static_cast<size_t>(count));
    for (jint i = 0; i < count; ++i) w[static_cast<size_t>(i)] = u32(x.wordAt(i));
    return w;
  };
  jint len = m->wordCount();
  // Drops a zero sign word, so the modulus words end in a non-zero word.
  if (len > 1 && m->wordAt(len - 1) == 0) --len;
  const std::vector<uint32_t> mw = unsignedWords(*m, len);
  const MontgomeryModulus modulus(mw.data(), len);
  // The base is below m, so len words hold it, and wordAt pads with zeros.
  const std::vector<uint32_t> xw = unsignedWords(*base, len);
  const std::vector<uint32_t> ew = unsignedWords(*exponent, exponent->wordCount());
  Words r = newIntArray(len + 1);  // a zero word above keeps the sign clear
  modulus.power(xw.data(), ew.data(), static_cast<int>(ew.size()),
                reinterpret_cast<uint32_t*>(r->data));
  return fromWords(r, len + 1);
}

// ---- Text ----

void java_math_BigInteger::appendDigits(jint radix,
                                        const java_lang_StringBuffer__ref& buffer) const {
  const bool negative = isNegative();
  Words mag = newIntArray(wordCount());
  jint len = unsignedLength(mag->data, magnitudeWords(*this, mag));
  if (radix == 16) {
    // Hex digits are read straight from the magnitude, most significant first, so the sign goes in
    // front.
    if (negative) buffer->appendChar(u'-');
    bool leading = true;
    for (jint i = len - 1; i >= 0; --i) {
      for (jint shift = 28; shift >= 0; shift -= 4) {
        const jint digit = static_cast<jint>((u32(mag->data[i]) >> shift) & 15);
        if (leading && digit == 0) continue;
        leading = false;
        buffer->appendChar(java_lang_Character::forDigit(digit, 16));
      }
    }
    // No non-zero digit means the value is 0.
    if (leading) buffer->appendChar(u'0');
    return;
  }
  const jint start = buffer->count;
  // Each division by the radix yields the lowest remaining digit, so digits come out backwards and
  // the sign is appended last. For example, -123 appends "321-", and the reversal of that range
  // gives "-123". The do-while always emits at least one digit.
  do {
    const jint digit = MP::divideWordsByWord(mag, mag, len, radix);
    buffer->appendChar(java_lang_Character::forDigit(digit, radix));
    while (len > 0 && mag->data[len - 1] == 0) --len;
  } while (len > 0);
  if (negative) buffer->appendChar(u'-');
  std::reverse(buffer->value->data + start, buffer->value->data + buffer->count);
}

java_lang_String__ref java_math_BigInteger::toStringRadix(jint radix) const {
  // Values that fit an int or a long use the shorter formatters; the buffer is presized from the
  // word count.
  if (radix < 2 || radix > 36) radix = 10;
  if (!words) return java_lang_Integer::toStringRadix(ival, radix);
  if (ival <= 2) return java_lang_Long::toStringRadix(longValue(), radix);
  java_lang_StringBuffer__ref buffer =
      make<java_lang_StringBuffer>(ival * (MP::digitsPerWord(radix) + 1));
  appendDigits(radix, buffer);
  return buffer->toString();
}
