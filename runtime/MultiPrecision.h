// Routines on unsigned 32-bit word arrays, least significant word first: the arithmetic
// under BigInteger. They never allocate and never test bounds; callers size every
// destination and keep every range inside its array.
#pragma once

#include "runtime/Object.h"

struct java_math_MultiPrecision : java_lang_Object {
  OVIX_STATIC_CLASS(java_math_MultiPrecision, java_lang_Object)

  using Words = int__array__ref;

  // dest = x + y over n words; returns the carry out (0 or 1).
  static jint addWords(const Words& dest, const Words& x, const Words& y, jint n);
  // dest[0..n) = x[0..n) * y; returns the high word left over.
  static jint multiplyWordsByWord(const Words& dest, const Words& x, jint n, jint y);
  // dest[0..xlen+ylen) = x * y; needs xlen >= ylen >= 1 and dest apart from x and y.
  static void multiplyWords(const Words& dest, const Words& x, jint xlen, const Words& y,
                            jint ylen);
  // Unsigned n / d when the quotient fits a word (high word of n below d):
  // (remainder << 32) | quotient.
  static jlong divideDoubleWord(jlong n, jint d);
  // quotient = dividend / divisor over len words (quotient may be dividend); returns
  // the remainder.
  static jint divideWordsByWord(const Words& quotient, const Words& dividend, jint len,
                                jint divisor);
  // dest[offset..offset+len) -= x * y; returns what must still be borrowed above.
  static jint subtractMultiple(const Words& dest, jint offset, const Words& x, jint len, jint y);
  // Long division in place. zds[0..nx] is the dividend (zds[nx] the top word), y has
  // ny words with the top bit of y[ny-1] set, nx > ny. Leaves the quotient in
  // zds[ny..nx] and the remainder in zds[0..ny).
  static void divideWords(const Words& zds, jint nx, const Words& y, jint ny);
  // Digits of the radix that always fit in a word.
  static jint digitsPerWord(jint radix) noexcept;
  static jint leadingZeros(jint word) noexcept;
  // Unsigned comparison of two n-word numbers: 1, 0 or -1.
  static jint compareWords(const Words& x, const Words& y, jint n);
  // The longer number is the larger; equal lengths compare as compareWords.
  static jint compareWordsLen(const Words& x, jint xlen, const Words& y, jint ylen);
  // dest[0..len) = x[start..start+len) >> count (1..31, logical); returns the bits
  // shifted out, left-aligned.
  static jint shiftRightWords(const Words& dest, const Words& x, jint start, jint len, jint count);
  // shiftRightWords, or a plain copy when count <= 0.
  static void shiftRightOrCopy(const Words& dest, const Words& x, jint start, jint len, jint count);
  // dest[offset..offset+len) = x[0..len) << count (1..31), top word first so that dest
  // may be x; returns the bits shifted out of the top word, right-aligned.
  static jint shiftLeftWords(const Words& dest, jint offset, const Words& x, jint len, jint count);
  // Bits of i without its sign: 0 for 0 and -1.
  static jint bitLengthOfInt(jint i) noexcept;
  static jint bitLengthOfWords(const Words& words, jint len);
};
