// The engine's text-translation service and its current language code. It holds no
// translations: the game's texts come from the toolkit's per-language text tables, so
// every key comes back unchanged. Game thread.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_Localization : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Localization, java_lang_Object)

  // Set once at application start.
  static StaticRef<java_lang_String__ref> language;

  static void initLanguage();
  static java_lang_String__ref getLanguage() { return language; }
  // The key itself, null included.
  static java_lang_String__ref translate(const java_lang_String__ref& key) { return key; }
  // The same array, untouched.
  static java_lang_String__array__ref translateAll(const java_lang_String__array__ref& texts) {
    return texts;
  }
};
