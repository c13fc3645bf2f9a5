/*
 * Reads font sets from game data and resolves a key to a font through the one static current set.
 * Each set holds a language list and two parallel arrays: font indexes and byte keys. The table's
 * read fills every set in order, then makes current the first set whose list is empty or holds the
 * localization language. A table must be read before getFont returns anything.
 */
#include "engine/text/FontSet.h"

#include "engine/core/DataReader.h"
#include "engine/core/Localization.h"
#include "engine/text/Font.h"
#include "runtime/String.h"

StaticRef<ovix_FontSet__ref> ovix_FontSetTable::current;

void ovix_FontSet::read(const ovix_DataReader__ref& reader) {
  languages = reader->readStringArray();
  const jint n = reader->readCount();
  fontIndexes = newShortArray(n);
  keys = newByteArray(n);
  for (jint i = 0; i < n; ++i) {
    // Each entry is a short font index followed by a byte key, so entry i lives at the same i in
    // both arrays.
    fontIndexes->data[i] = static_cast<jshort>(reader->readShort());
    keys->data[i] = static_cast<jbyte>(reader->readByte());
  }
}

ovix_Font__ref ovix_FontSet::getFont(jint key) const {
  if (!keys) return nullptr;
  for (jint i = 0; i < keys->length; ++i) {
    // The first match wins, and the comparison widens the signed byte: a stored 0xC8 matches key
    // -56, never 200.
    if (keys->data[i] == key) return ovix_Font::get(fontIndexes->data[i]);
  }
  return nullptr;
}

bool ovix_FontSet::matchesLanguage(const java_lang_String__ref& language) const {
  // An empty or absent list serves every language, even a null one.
  if (!languages || languages->length == 0) return true;
  if (!language) return false;
  for (jint i = 0; i < languages->length; ++i) {
    if (language->equals(languages->data[i])) return true;
  }
  return false;
}

void ovix_FontSetTable::read(const ovix_DataReader__ref& reader) {
  const jint count = reader->readCount();
  sets = make<ovix_FontSet__array>(count);
  for (jint i = 0; i < count; ++i) {
    auto set = make<ovix_FontSet>();
    // The set is stored before its read, so a read that throws still leaves it in the array.
    sets->data[i] = set;
    set->read(reader);
  }
  java_lang_String__ref language = ovix_Localization::getLanguage();
  for (jint i = 0; i < count; ++i) {
    if (sets->data[i]->matchesLanguage(language)) {
      current = sets->data[i];
      return;
    }
  }
}

ovix_Font__ref ovix_FontSetTable::getFont(jint key) {
  ovix_FontSet__ref set = current.ref();
  return set ? set->getFont(key) : nullptr;
}
