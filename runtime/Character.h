// Static routines on single UTF-16 code units, with the Latin-1 letters the system
// treats as letters.
#pragma once

#include "runtime/Object.h"

struct java_lang_Character : java_lang_Object {
  OVIX_STATIC_CLASS(java_lang_Character, java_lang_Object)

  // ch - 32 for a..z, U+00DF..U+00F6 and U+00F8..U+00FF; every other unit unchanged.
  static jchar toUpperCase(jchar ch) noexcept;
  // The digit value of ch in radix (2..36), or -1.
  static jint digit(jchar ch, jint radix) noexcept;
  // The character of a digit, or 0 for a bad digit or radix.
  static jchar forDigit(jint digit, jint radix) noexcept;
};
