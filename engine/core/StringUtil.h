// Static text helpers: blank tests, trimmed length, replace-all, cutting to a length, and
// conversions between strings and modified UTF-8 or Latin-1 bytes. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_StringUtil : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_StringUtil, java_lang_Object)

  // True for null or when every character is U+0020 or below.
  static bool isBlank(const java_lang_String__ref& s);
  // The same answer, through trimmedLength.
  static bool isTextBlank(const java_lang_String__ref& s);
  // Characters from the first to the last one above U+0020, inclusive; 0 when none
  // (and for null).
  static jint trimmedLength(const java_lang_String__ref& s);
  // s with every occurrence of target replaced, left to right without overlaps; s itself
  // when nothing matches (or when target is null or empty, which would never advance).
  // A null replacement inserts "null".
  static java_lang_String__ref replaceAll(const java_lang_String__ref& s,
                                          const java_lang_String__ref& target,
                                          const java_lang_String__ref& replacement);
  // s cut to at most `most` UTF-16 units, never between the two units of a surrogate
  // pair: a pair that does not fit whole goes whole. s itself when it fits; null for null.
  static java_lang_String__ref cutToUnits(const java_lang_String__ref& s, jint most);
  // s cut to the longest start whose modified UTF-8 takes at most `most` bytes, never
  // between the two units of a surrogate pair. s itself when it fits; null for null.
  static java_lang_String__ref cutToUtfBytes(const java_lang_String__ref& s, jint most);
  // The number of bytes of s's modified UTF-8 (0 for null).
  static int64_t utfLength(const java_lang_String__ref& s);
  // Decodes modified UTF-8 from b[off .. off+len); null when the range leaves the
  // array or the bytes are malformed; len <= 0 gives the empty string.
  static java_lang_String__ref fromUTF8(const byte__array__ref& b, jint off, jint len);
  // Modified UTF-8 of s (null for null).
  static byte__array__ref toUTF8(const java_lang_String__ref& s);
  // The low 8 bits of each character (null for null).
  static byte__array__ref toLatin1(const java_lang_String__ref& s);
};
