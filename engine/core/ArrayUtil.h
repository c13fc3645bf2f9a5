// Arrays of object references and the helpers that copy and compare arrays.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

OVIX_REF_ARRAY(java_lang_Object);

inline java_lang_Object__array__ref newObjectArray(jint n) {
  return make<java_lang_Object__array>(n);
}

struct ovix_ArrayUtil : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_ArrayUtil, java_lang_Object)

  // A new array of length n starting with a's elements (as many as fit).
  static int__array__ref copyOfInts(const int__array__ref& a, jint n);
  static java_lang_Object__array__ref copyOfObjects(const java_lang_Object__array__ref& a, jint n);
  // True for the same array (both null included) or equal lengths and bytes.
  static bool equalBytes(const byte__array__ref& a, const byte__array__ref& b);
};
