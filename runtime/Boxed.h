// Boxed values: one number or truth value in an object, and the number-text routines
// of Integer and Long.
#pragma once

#include <string_view>

#include "runtime/Object.h"

struct java_lang_Boolean : java_lang_Object {
  OVIX_CLASS(java_lang_Boolean, java_lang_Object)
  explicit java_lang_Boolean(bool v) : value(v) {}

  static void clinit();  // makes TRUE and FALSE
  static StaticRef<java_lang_Boolean__ref> TRUE;
  static StaticRef<java_lang_Boolean__ref> FALSE;

  bool booleanValue() const noexcept { return value; }
  jint hashCode() override { return value ? 1231 : 1237; }
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override;

  bool value = false;
};

// Never instantiated: a type test for Byte or Short always fails.
struct java_lang_Byte : java_lang_Object {
  OVIX_CLASS(java_lang_Byte, java_lang_Object)
  jbyte byteValue() const noexcept { return value; }
  jbyte value = 0;
};
struct java_lang_Short : java_lang_Object {
  OVIX_CLASS(java_lang_Short, java_lang_Object)
  jshort shortValue() const noexcept { return value; }
  jshort value = 0;
};

struct java_lang_Integer : java_lang_Object {
  OVIX_CLASS(java_lang_Integer, java_lang_Object)
  explicit java_lang_Integer(jint v) : value(v) {}

  jint intValue() const noexcept { return value; }
  jint hashCode() override { return value; }
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override;

  // A radix outside 2..36 becomes 10.
  static java_lang_String__ref toStringRadix(jint i, jint radix);
  static java_lang_String__ref toStringDecimal(jint i) { return toStringRadix(i, 10); }
  // i read as unsigned, in radix 2^shift (shift 1..5; any other shift gives radix 16).
  static java_lang_String__ref toUnsignedString(jint i, jint shift);
  static java_lang_String__ref toHexString(jint i) { return toUnsignedString(i, 4); }
  // Throws NumberFormatException for a bad radix, null or empty text, a lone '-', a
  // unit that is not a digit of the radix, or a value outside the int range.
  static jint parseInt(const java_lang_String__ref& s, jint radix);
  static jint bitCount(jint i) noexcept;
  static jint numberOfTrailingZeros(jint i) noexcept;

  jint value = 0;
};

struct java_lang_Long : java_lang_Object {
  OVIX_CLASS(java_lang_Long, java_lang_Object)
  explicit java_lang_Long(jlong v) : value(v) {}

  jlong longValue() const noexcept { return value; }
  jint hashCode() override;
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override;

  static java_lang_String__ref toStringRadix(jlong i, jint radix);
  static java_lang_String__ref toStringDecimal(jlong i) { return toStringRadix(i, 10); }
  static java_lang_String__ref toUnsignedString(jlong i, jint shift);
  static java_lang_String__ref toHexString(jlong i) { return toUnsignedString(i, 4); }

  jlong value = 0;
};

struct java_lang_Float : java_lang_Object {
  OVIX_CLASS(java_lang_Float, java_lang_Object)
  explicit java_lang_Float(float v) : value(v) {}

  float floatValue() const noexcept { return value; }
  jint hashCode() override { return floatToRawIntBits(value); }
  java_lang_String__ref toString() override;  // "%.10g"; equals stays identity

  static jint floatToRawIntBits(float f) noexcept;
  // parseDouble narrowed to float.
  static float parseFloat(const java_lang_String__ref& s);

  float value = 0;
};

// Static only: number parsing for doubles.
struct java_lang_Double : java_lang_Object {
  OVIX_STATIC_CLASS(java_lang_Double, java_lang_Object)
  // strtod rules in the C locale whatever the process locale; throws
  // NumberFormatException on more than 64 units, a unit above U+00FF, a NUL, a range
  // error, nothing consumed or anything left over.
  static double parseDouble(const java_lang_String__ref& s);
  // The same over code units, for readers that have not made a String of them.
  static double parseDoubleUnits(std::u16string_view units);
};
