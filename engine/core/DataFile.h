// The master data file: a small checksummed resource loaded once at start-up. It holds
// four header strings, the screen-profile table, further tables and the table of
// resource names that code addresses by index.
//
// Layout (big-endian): magic 0xACDC, total length (= the file's size), CRC-32 of every
// byte from offset 8 on, four strings, profile count and 8 shorts per profile, entry
// count and {string, int, int} entries, name count and names, sparse count and
// {short index, string} entries placed into the name table.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_DataFile : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_DataFile, java_lang_Object)

  // The header, four empty strings and four zero counts.
  static constexpr jint kMinSize = 24;
  static constexpr jint kMagic = 0xACDC;

  // Opens the resource named by the dataFileName constant and reads it. A missing,
  // short, mismatched, damaged or malformed file throws IllegalStateException and keeps
  // what an earlier load left.
  static void load();
  // The same checks and reading over a reader positioned at the file's start.
  static void loadFrom(const ovix_DataReader__ref& reader);

  static java_lang_String__ref getString1() { return string1; }
  static java_lang_String__ref getString2() { return string2; }
  static java_lang_String__ref getString3() { return string3; }
  // Entry index of the name table; IndexOutOfBoundsException outside it.
  static java_lang_String__ref getName(jint index);
  // 8 values per profile; null when the file has none.
  static short__array__ref getProfiles() { return profiles; }

  static StaticRef<java_lang_String__ref> string1;
  static StaticRef<java_lang_String__ref> string2;
  static StaticRef<java_lang_String__ref> string3;
  static StaticRef<short__array__ref> profiles;
  static StaticRef<java_lang_String__array__ref> names;
};
