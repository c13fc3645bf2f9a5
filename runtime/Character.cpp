/*
 * Pure mappings of one UTF-16 unit: upper case, digit value in a radix, and a digit's character
 * back, where units beyond Latin-1 stay unchanged or count as no digit.
 */
#include "runtime/Character.h"

jchar java_lang_Character::toUpperCase(jchar ch) noexcept {
  if ((ch >= u'a' && ch <= u'z') || (ch >= 0xDF && ch <= 0xF6) || (ch >= 0xF8 && ch <= 0xFF)) {
    return static_cast<jchar>(ch - 32);
  }
  return ch;
}

jint java_lang_Character::digit(jchar ch, jint radix) noexcept {
  if (radix < 2 || radix > 36) return -1;
  jint d = -1;
  if (ch >= u'0' && ch <= u'9') {
    d = ch - u'0';
  } else if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
             (ch >= 0xC0 && ch <= 0xD6) || (ch >= 0xD8 && ch <= 0xF6) ||
             (ch >= 0xF8 && ch <= 0xFF)) {
    // The Latin-1 letters take the value of the ASCII letter in the same column.
    d = (ch & 31) + 9;
  }
  // An unknown unit keeps d at -1, below every radix, so it stays -1; 'z' is 35 and passes only in
  // radix 36.
  return d < radix ? d : -1;
}

jchar java_lang_Character::forDigit(jint digit, jint radix) noexcept {
  if (radix < 2 || radix > 36 || digit < 0 || digit >= radix) return 0;
  return static_cast<jchar>(digit <= 9 ? u'0' + digit : u'a' + digit - 10);
}
