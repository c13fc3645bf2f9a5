// The runtime's growable text buffer (no locking); the engine has its own builder.
#pragma once

#include "runtime/Object.h"

struct java_lang_StringBuffer : java_lang_Object {
  OVIX_CLASS(java_lang_StringBuffer, java_lang_Object)

  explicit java_lang_StringBuffer(jint capacity);

  jint length() const noexcept { return count; }
  jint capacity() const noexcept { return value ? value->length : 0; }
  void expandCapacity(jint minimum);
  jchar charAt(jint index) const noexcept { return value->data[index]; }
  // Throws IndexOutOfBoundsException unless 0 <= index < count.
  void setCharAt(jint index, jchar ch);
  java_lang_StringBuffer__ref append(const java_lang_String__ref& s);
  java_lang_StringBuffer__ref appendChar(jchar ch);
  java_lang_String__ref toString() override;  // a copy; later appends leave it alone

  jint count = 0;
  char__array__ref value;
};
