// Font sets: screens ask for a font by a small key, and the answer depends on the
// language. A set maps keys to font-table indexes for some languages; the font-set table
// (an object of the game data) lists the sets and, when read, makes the first set that
// serves the current language the current one. The font table must be loaded first.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/text/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(ovix_FontSet);

struct ovix_FontSet : ovix_Loadable {
  OVIX_CLASS(ovix_FontSet, ovix_Loadable)

  // Languages, then (font index, key) entries. A negative count throws
  // IllegalArgumentException.
  void read(const ovix_DataReader__ref& reader) override;

  // The font of the first entry with this key (keys are signed bytes); null when no
  // entry has it or its index lies outside the font table.
  ovix_Font__ref getFont(jint key) const;
  // True when the set lists no language or lists this one.
  bool matchesLanguage(const java_lang_String__ref& language) const;

  java_lang_String__array__ref languages;
  short__array__ref fontIndexes;
  byte__array__ref keys;
};

struct ovix_FontSetTable : ovix_Loadable {
  OVIX_CLASS(ovix_FontSetTable, ovix_Loadable)

  // The sets in order, then the first one for the current language becomes
  // current; with none, the current set stays as it was.
  void read(const ovix_DataReader__ref& reader) override;

  // The current set's font for the key; null without a current set.
  static ovix_Font__ref getFont(jint key);

  ovix_FontSet__array__ref sets;

  static StaticRef<ovix_FontSet__ref> current;
};
