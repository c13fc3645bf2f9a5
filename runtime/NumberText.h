// The shared digit table and power-of-ten tables of number text. Its static initialiser
// builds them; every conversion of a number to text reads `digits`.
#pragma once

#include "runtime/Object.h"

OVIX_REF(ovix_StringBuilder, java_lang_Object);

struct ovix_NumberText : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_NumberText, java_lang_Object)

  static void clinit();

  static StaticRef<char__array__ref> digits;           // "0123456789abc...z"
  static StaticRef<int__array__ref> intPowersOfTen;    // 1 .. 10^9
  static StaticRef<long__array__ref> longPowersOfTen;  // 1 .. 10^18

  static jchar digitChar(jint d) noexcept { return digits->data[d]; }
};
