/*
 * Implements the boxed Boolean, Integer, Long and Float types. equals matches only the same box
 * type with the same value, and text and parsing helpers are built on two shared templates.
 * signedText writes any radix from 2 to 36 by working on negative values, and unsignedText writes
 * power-of-two radixes by shifting. Integer parsing checks for overflow before each step, and the
 * bit helpers rest on popcount. Boolean::clinit makes TRUE and FALSE, which must exist before they
 * are used.
 */
#include "runtime/Boxed.h"

#include <bit>

#include "runtime/Arith.h"
#include "runtime/Character.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

StaticRef<java_lang_Boolean__ref> java_lang_Boolean::TRUE;
StaticRef<java_lang_Boolean__ref> java_lang_Boolean::FALSE;

void java_lang_Boolean::clinit() {
  TRUE = make<java_lang_Boolean>(true);
  FALSE = make<java_lang_Boolean>(false);
}

bool java_lang_Boolean::equals(const java_lang_Object__ref& other) {
  return isInstanceOf<java_lang_Boolean>(other) &&
         static_cast<java_lang_Boolean*>(other.object)->value == value;
}

java_lang_String__ref java_lang_Boolean::toString() {
  return value ? strings::trueText.ref() : strings::falseText.ref();
}

namespace {

// Digits are produced from the negative of the magnitude, so the most negative value
// needs no special case; the buffer fills from its end.
template <class T, int N>
java_lang_String__ref signedText(T i, jint radix) {
  if (radix < 2 || radix > 36) radix = 10;
  jchar buf[N];
  int at = N;
  bool negative = i < 0;
  // For example, i = -12 in radix 10: v = -12 gives digit 2 and then v = -1, the last digit is 1,
  // and the result is "-12". N leaves room for 32 or 64 binary digits plus a sign.
  T v = negative ? i : static_cast<T>(-i);
  while (v <= -radix) {
    buf[--at] = ovix_NumberText::digitChar(static_cast<jint>(-(v % radix)));
    v = static_cast<T>(v / radix);
  }
  buf[--at] = ovix_NumberText::digitChar(static_cast<jint>(-v));
  if (negative) buf[--at] = u'-';
  return jstr(std::u16string_view(buf + at, static_cast<size_t>(N - at)));
}

template <class U, int N>
java_lang_String__ref unsignedText(U v, jint shift) {
  // Only shifts 1..5 have a digit for every value; another (0 would never end the loop,
  // 32 and more cannot be shifted) gives hexadecimal, as a bad radix gives decimal.
  if (shift < 1 || shift > 5) shift = 4;
  jchar buf[N];
  int at = N;
  U mask = (U{1} << shift) - 1;
  do {
    buf[--at] = ovix_NumberText::digitChar(static_cast<jint>(v & mask));
    v >>= shift;
  } while (v != 0);
  return jstr(std::u16string_view(buf + at, static_cast<size_t>(N - at)));
}

}  // namespace

bool java_lang_Integer::equals(const java_lang_Object__ref& other) {
  return isInstanceOf<java_lang_Integer>(other) &&
         static_cast<java_lang_Integer*>(other.object)->value == value;
}

java_lang_String__ref java_lang_Integer::toString() { return java_lang_String::valueOfInt(value); }

java_lang_String__ref java_lang_Integer::toStringRadix(jint i, jint radix) {
  return signedText<jint, 33>(i, radix);
}

java_lang_String__ref java_lang_Integer::toUnsignedString(jint i, jint shift) {
  return unsignedText<uint32_t, 32>(static_cast<uint32_t>(i), shift);
}

jint java_lang_Integer::parseInt(const java_lang_String__ref& s, jint radix) {
  if (radix < 2 || radix > 36 || !s || s->count == 0) {
    throwNew<java_lang_NumberFormatException>();
  }
  const jint n = s->count;
  bool negative = s->charAt(0) == u'-';
  jint i = negative ? 1 : 0;
  // A lone "-" has no digits and throws.
  if (i >= n) throwNew<java_lang_NumberFormatException>();
  // Accumulate negatively: the negative range holds the magnitude of the smallest int.
  const jint limit = negative ? INT32_MIN : -INT32_MAX;
  const jint multmin = limit / radix;
  jint result = 0;
  for (; i < n; ++i) {
    jint d = java_lang_Character::digit(s->charAt(i), radix);
    // Checking against multmin before multiplying keeps result * radix from overflowing.
    if (d < 0 || result < multmin) throwNew<java_lang_NumberFormatException>();
    result *= radix;
    // For example, "2147483648" reaches result = -214748364 * 10 = -2147483640 with d = 8, which
    // is below limit + d = -2147483639, so it throws; "-2147483648" passes, because its limit is
    // INT32_MIN.
    if (result < limit + d) throwNew<java_lang_NumberFormatException>();
    result -= d;
  }
  return negative ? result : -result;
}

jint java_lang_Integer::bitCount(jint i) noexcept {
  return std::popcount(static_cast<uint32_t>(i));
}

jint java_lang_Integer::numberOfTrailingZeros(jint i) noexcept {
  // i & -i keeps the lowest set bit, and subtracting 1 turns it into a mask of the zeros below it.
  // For example, 12 gives 4, then 3, so 2. Zero gives all ones, so 32.
  return bitCount(static_cast<jint>((static_cast<uint32_t>(i) & (0u - static_cast<uint32_t>(i))) - 1u));
}

jint java_lang_Long::hashCode() {
  uint64_t v = static_cast<uint64_t>(value);
  // The two 32-bit halves are combined with XOR.
  return static_cast<jint>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(v >> 32));
}

bool java_lang_Long::equals(const java_lang_Object__ref& other) {
  return isInstanceOf<java_lang_Long>(other) &&
         static_cast<java_lang_Long*>(other.object)->value == value;
}

java_lang_String__ref java_lang_Long::toString() { return java_lang_String::valueOfLong(value); }

java_lang_String__ref java_lang_Long::toStringRadix(jlong i, jint radix) {
  return signedText<jlong, 65>(i, radix);
}

java_lang_String__ref java_lang_Long::toUnsignedString(jlong i, jint shift) {
  return unsignedText<uint64_t, 64>(static_cast<uint64_t>(i), shift);
}

// Copies the bits unchanged, so NaN payloads survive.
jint java_lang_Float::floatToRawIntBits(float f) noexcept { return std::bit_cast<jint>(f); }

java_lang_String__ref java_lang_Float::toString() { return java_lang_String::valueOfFloat(value); }

float java_lang_Float::parseFloat(const java_lang_String__ref& s) {
  // Parses as a double and narrows the result to float.
  return static_cast<float>(java_lang_Double::parseDouble(s));
}
