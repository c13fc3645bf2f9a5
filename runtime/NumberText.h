// The shared digit table and power-of-ten tables of number text, the long parser, and
// the digit writers of the engine's string builder. Its static initialiser builds the
// tables; every conversion of a number to text reads `digits`.
#pragma once

#include <string_view>

#include "runtime/Object.h"

struct ovix_NumberText : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_NumberText, java_lang_Object)

  static void clinit();

  static StaticRef<char__array__ref> digits;           // "0123456789abc...z"
  static StaticRef<int__array__ref> intPowersOfTen;    // 1 .. 10^9
  static StaticRef<long__array__ref> longPowersOfTen;  // 1 .. 10^18

  static jchar digitChar(jint d) noexcept { return digits->data[d]; }

  static jlong parseLong(const java_lang_String__ref& s) { return parseLongRadix(s, 10); }
  // An optional '-' or '+', then digits of the radix. Radix 0 reads a prefix: "0x",
  // "0X" or '#' for 16, "0b" or "0B" for 2, else 10 (a leading zero is not octal).
  // Throws NumberFormatException for null or empty text, a lone sign, a prefix without
  // digits, a unit that is not a digit of the radix, or a value outside 64 bits.
  static jlong parseLongRadix(const java_lang_String__ref& s, jint radix);
  // The same over code units, for readers that have not made a String of them.
  static jlong parseLongUnits(std::u16string_view units, jint radix);

  // Room for the longest text of each writer below.
  static constexpr jint kMaxIntDecimal = 11;
  static constexpr jint kMaxLongDecimal = 20;
  static constexpr jint kMaxUnsignedShift = 32;

  // Decimal text of v into `out`; the units written.
  static jint writeIntDecimal(jint v, jchar* out);
  static jint writeLongDecimal(jlong v, jchar* out);
  // v read as unsigned in radix 2^shift (shift 1..5, else IllegalArgumentException),
  // without leading zeros, "0" for 0, into `out`; the units written.
  static jint writeUnsignedShift(jint v, jint shift, jchar* out);

  // The same appended to a builder through its appendUnits (the engine's string
  // builder, which this library does not know).
  template <class Builder>
  static void appendIntDecimal(const Builder& sb, jint v) {
    jchar out[kMaxIntDecimal];
    sb->appendUnits(out, writeIntDecimal(v, out));
  }
  template <class Builder>
  static void appendLongDecimal(const Builder& sb, jlong v) {
    jchar out[kMaxLongDecimal];
    sb->appendUnits(out, writeLongDecimal(v, out));
  }
  template <class Builder>
  static void appendUnsignedShift(const Builder& sb, jint v, jint shift) {
    jchar out[kMaxUnsignedShift];
    sb->appendUnits(out, writeUnsignedShift(v, shift, out));
  }
};
