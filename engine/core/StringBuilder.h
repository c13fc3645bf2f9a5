// The engine's growable character buffer: appends of characters, strings, ranges,
// truth values, decimal and hexadecimal numbers, left padding, templates with the
// placeholders $1 to $9, and export as modified UTF-8. Main thread only; a builder is
// reused freely (clear keeps the array).
#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Object.h"

struct ovix_StringBuilder : ovix_Object {
  OVIX_CLASS(ovix_StringBuilder, ovix_Object)

  ovix_StringBuilder() : ovix_StringBuilder(16) {}
  explicit ovix_StringBuilder(jint capacity);
  // The characters of s, with room for 16 more.
  explicit ovix_StringBuilder(const java_lang_String__ref& s);

  // The same characters in another builder (the identity hash stays).
  bool equals(const java_lang_Object__ref& other) override;
  // A new string with a copy of the characters.
  java_lang_String__ref toString() override;

  // Grows the array to max(2 * capacity + 2, n) when n exceeds it.
  void ensureCapacity(jint n);
  // Lengthening exposes what the array held (zeros where never written); a negative
  // length throws IndexOutOfBoundsException.
  void setLength(jint n);
  void clear() noexcept { count = 0; }
  jint length() const noexcept { return count; }

  ovix_StringBuilder__ref appendChar(jchar ch);
  // Null appends "null".
  ovix_StringBuilder__ref appendString(const java_lang_String__ref& s);
  // Null appends "null", anything else its toString.
  ovix_StringBuilder__ref appendObject(const java_lang_Object__ref& o);
  // s[start .. end); a bad range throws RuntimeException, as String::getChars does.
  ovix_StringBuilder__ref appendRange(const java_lang_String__ref& s, jint start, jint end);
  // a[off .. off+len); a range outside a throws IndexOutOfBoundsException.
  ovix_StringBuilder__ref appendChars(const char__array__ref& a, jint off, jint len);
  ovix_StringBuilder__ref appendBoolean(bool b);
  ovix_StringBuilder__ref appendInt(jint v);
  // Unsigned lower-case hexadecimal without leading zeros.
  ovix_StringBuilder__ref appendHex(jint v);
  // The hexadecimal of v padded on the left to width (never truncated).
  ovix_StringBuilder__ref appendHexPadded(jint v, jchar pad, jint width);
  // Puts width - lastLen pad characters in front of the last lastLen characters.
  ovix_StringBuilder__ref padLeft(jint lastLen, jchar pad, jint width);
  // The template with $1 .. $9 replaced by the toString of args[0 .. 8]; a missing or
  // null argument appends nothing, and only one digit follows the '$' ($10 is
  // argument 1, then '0'). Other '$' stay as they are.
  ovix_StringBuilder__ref appendTemplate(const java_lang_String__ref& tmpl,
                                         const java_lang_Object__array__ref& args);

  // Modified UTF-8 of the content.
  byte__array__ref toUTF8() const;
  // Modified UTF-8 of a[off .. off+n); a range outside a throws
  // IndexOutOfBoundsException.
  static byte__array__ref encodeUTF8(const char__array__ref& a, jint off, jint n);

  jint count = 0;
  char__array__ref value;

  // n >= 0 code units from storage outside the builder (the number writers' digits).
  void appendUnits(const jchar* units, jint n);

 private:
  ovix_StringBuilder__ref self() { return ovix_StringBuilder__ref(this); }
  // Room for n more characters; the end of the content to write at.
  jchar* extend(jint n);
};
