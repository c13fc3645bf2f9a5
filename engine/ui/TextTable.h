// The game's longer texts as numbered groups of strings, loaded once from one resource
// and translated lazily: each string passes through the localisation the first time it
// is asked for, and the translation replaces it.
//
// Resource (big-endian): s16 group count n; n unsigned bytes, the string count of each
// group; then every string of every group in order, each an u16 byte length and that
// many bytes, one character (0 to 255) per byte.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"
#include "runtime/Array.h"

struct ovix_TextTable : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_TextTable, java_lang_Object)

  // A group's first string index is kept in 16 bits.
  static constexpr jint kMaxStrings = 65536;

  // Reads the resource and replaces the table (every translation mark cleared). A
  // missing resource throws IllegalStateException, a damaged one
  // IllegalArgumentException naming the fault; either keeps the previous table.
  static void load();
  // String `index` of the group, translated on first use. A group or string beyond the
  // table, or any call before a load, throws IndexOutOfBoundsException; an index past
  // its group but inside the table reads the following group's strings.
  static java_lang_String__ref get(jint group, jint index);
  // A new array of the whole group, translated.
  static java_lang_String__array__ref getGroup(jint group);
  static jint groupCount();

  // Where the resource comes from; tests replace it.
  static ovix_DataReader__ref (*resourceOpener)(const java_lang_String__ref& name);

  // Entry g: first string index in the low 16 bits, string count in bits 16 to 23.
  static StaticRef<int__array__ref> groupIndex;
  static StaticRef<java_lang_String__array__ref> allStrings;
  static StaticRef<int__array__ref> translatedBits;
};
