// Base64 (RFC 4648): the URL-safe encoder without padding, and one tolerant decoder for
// both alphabets with or without padding that never rejects its input.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_Base64 : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Base64, java_lang_Object)

  static void clinit();  // sets the standard alphabet

  // The URL-safe text of bytes[offset .. offset+length), without '='. A range outside
  // the array throws IndexOutOfBoundsException.
  static java_lang_String__ref encodeUrl(const byte__array__ref& bytes, jint offset, jint length);
  static java_lang_String__ref encode(const char__array__ref& alphabet,
                                      const byte__array__ref& bytes, jint offset, jint length);
  // The bytes of a text in either alphabet; trailing '=' are dropped, a lone last
  // character is ignored, and characters of neither alphabet still decode (to 62 or 63).
  // A null text gives an empty array.
  static byte__array__ref decode(const java_lang_String__ref& text);

  static void initTables();

  static StaticRef<java_lang_String__ref> standardAlphabet;
  static StaticRef<char__array__ref> standardChars;
  static StaticRef<char__array__ref> urlSafeChars;
  // By the low eight bits of a character: its value, 0xFE for white space, 0xFF for
  // anything else.
  static StaticRef<byte__array__ref> decodeTable;
};
