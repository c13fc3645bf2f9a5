// Arbitrary-precision signed integers for public-key arithmetic. Values are immutable
// once returned and always canonical: a value that fits an int has no word array, and
// otherwise the word array is as short as two's complement allows.
#pragma once

#include "runtime/Object.h"

struct java_math_BigInteger : java_lang_Object {
  OVIX_CLASS(java_math_BigInteger, java_lang_Object)

  using Words = int__array__ref;

  java_math_BigInteger() = default;
  ~java_math_BigInteger() override;

  static void clinit();  // makes ZERO, ONE, TEN and the small-value cache

  static StaticRef<java_math_BigInteger__ref> ZERO;
  static StaticRef<java_math_BigInteger__ref> ONE;
  static StaticRef<java_math_BigInteger__ref> TEN;
  // The values -100 to 256 at index v + 100, each made on first request and kept.
  static StaticRef<java_math_BigInteger__array__ref> smallValues;

  // The two constructors of the class. They are factories so that a small result can be
  // the cached object. Both throw NumberFormatException on a bad argument.
  // Big-endian two's complement; a null or empty array throws.
  static ref fromBytes(const byte__array__ref& bytes);
  // A big-endian unsigned magnitude, negated for signum -1; signum outside -1..1, a
  // null magnitude, or signum 0 with a non-zero byte throws.
  static ref fromSignMagnitude(jint signum, const byte__array__ref& magnitude);

  static ref valueOf(jlong v);

  jint hashCode() override;
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override { return toStringRadix(10); }

  jint compareTo(const ref& other) const;
  // In 0 .. m - 1; m <= 0 throws ArithmeticException.
  ref mod(const ref& m) const;
  // The inverse in 0 .. m - 1; m <= 0 or no inverse throws ArithmeticException.
  ref modInverse(const ref& m) const;
  // this^exponent mod m (0 when m is 1); m <= 0 throws ArithmeticException, a negative
  // exponent raises the inverse.
  ref modPow(const ref& exponent, const ref& m) const;
  ref negate() const;
  // Arithmetic shift, rounding towards minus infinity.
  ref shiftRight(jint n) const;
  static ref andValues(const ref& x, const ref& y);
  // Bits without the sign bit: 0 for 0 and -1.
  jint bitLength() const;
  // Big-endian two's complement in bitLength() / 8 + 1 bytes.
  byte__array__ref toByteArray() const;
  // A radix outside 2..36 is taken as 10.
  java_lang_String__ref toStringRadix(jint radix) const;

  // The value itself when `words` is null, else the number of words in use.
  jint ival = 0;
  // Two's complement, least significant word first; null for a value that fits an int.
  Words words;

  // Arithmetic used by the operations above; public for the tests and for callers that
  // need a sum or product.
  static ref add(const ref& x, const ref& y);                // x + y
  static ref addScaled(const ref& x, jint k, const ref& y);  // x + k * y
  static ref addInt(const ref& x, jint k);                   // x + k
  static ref multiplyValues(const ref& x, const ref& y);
  static ref multiplyByInt(const ref& x, jint y);
  // Floor division: the quotient rounds towards minus infinity and the remainder takes
  // the divisor's sign. Either output may be null. A zero divisor gives quotient 0 and
  // the dividend as remainder, as every division of the system does.
  static void divideValues(const ref& x, const ref& y, ref* quotient, ref* remainder);
  static ref shiftBy(const ref& x, jint count);  // left for count > 0, right for < 0
  static ref andInt(const ref& x, jint k);

 private:
  jint wordCount() const noexcept { return words ? ival : 1; }
  jint wordAt(jint i) const noexcept;
  bool isNegative() const noexcept;
  bool isZero() const noexcept { return !words && ival == 0; }
  bool isOne() const noexcept { return !words && ival == 1; }
  bool fitsLong() const noexcept { return wordCount() <= 2; }
  jlong longValue() const noexcept;
  ref self() const { return ref(const_cast<java_math_BigInteger*>(this)); }

  static Words wordsFromBytes(const byte__array__ref& bytes, jint signFill);
  static ref fromWords(const Words& words, jint len);
  static jint significantWords(const Words& words, jint len);
  static jint compareValues(const java_math_BigInteger& x, const java_math_BigInteger& y);
  static bool equalValues(const java_math_BigInteger& x, const java_math_BigInteger& y);
  static Words negateWords(const java_math_BigInteger& x, jint len);
  static jint magnitudeWords(const java_math_BigInteger& x, const Words& dest);
  static void divideLongs(jlong x, jlong y, ref* quotient, ref* remainder);
  static ref inverseStepInt(jint a, jint m);
  static ref inverseStep(const ref& a, const ref& m);
  // modPow for an odd modulus above 1, a base in 0 .. m - 1 and a positive exponent, by
  // Montgomery multiplication.
  static ref oddModPow(const ref& base, const ref& exponent, const ref& m);
  void appendDigits(jint radix, const java_lang_StringBuffer__ref& buffer) const;
};

OVIX_REF_ARRAY(java_math_BigInteger);

inline java_math_BigInteger__array__ref newBigIntegerArray(jint n) {
  return make<java_math_BigInteger__array>(n);
}
