/*
 * Loads the whole table into three static arrays and serves strings from it. groupIndex packs each
 * group's first index and count into one int. allStrings holds every string in group order.
 * translatedBits keeps one bit per string, set once that string has been replaced by its
 * translation. A failed load throws with the resource named in the exception, and the tables
 * already in place are kept.
 */
#include "engine/ui/TextTable.h"

#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "engine/ui/Strings.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"

ovix_DataReader__ref (*ovix_TextTable::resourceOpener)(const java_lang_String__ref&) =
    &nativeOpenResource;
StaticRef<int__array__ref> ovix_TextTable::groupIndex;
StaticRef<java_lang_String__array__ref> ovix_TextTable::allStrings;
StaticRef<int__array__ref> ovix_TextTable::translatedBits;

void ovix_TextTable::load() {
  ovix_DataReader__ref reader = resourceOpener(strings::textTableResourceName);
  // A missing resource throws here, before the reader is used.
  if (!reader) nativeThrowResourceUnavailable(strings::textTableResourceName);
  int__array__ref index;
  java_lang_String__array__ref texts;
  try {
    try {
      const jint n = reader->readShort();
      if (n < 0) {
        // The count is read as signed 16 bits, so a value above 32767 arrives negative and is
        // refused.
        throwNew<java_lang_IllegalArgumentException>(strings::textTableNegativeCount.ref());
      }
      index = newIntArray(n);
      jint total = 0;
      for (jint g = 0; g < n; ++g) {
        const jint k = reader->readUnsignedByte();
        // Counts 3 and 2 give entries 0 | 3 << 16 and 3 | 2 << 16, and a total of 5.
        index->data[g] = total | (k << 16);
        total += k;
      }
      // A group's first index is read back as 16 bits: a larger table would misplace
      // every group after the limit.
      if (total >= kMaxStrings) {
        throwNew<java_lang_IllegalArgumentException>(strings::textTableTooManyStrings.ref());
      }
      texts = newStringArray(total);
      for (jint i = 0; i < total; ++i) texts->data[i] = reader->readString();
    } catch (const java_lang_IndexOutOfBoundsException__ref&) {
      throwNew<java_lang_IllegalArgumentException>(strings::textTableCutShort.ref());
    }
  } catch (const java_lang_RuntimeException__ref& e) {
    reader->addSourceTo(e);
    throw;
  }
  // Only a whole table replaces the old one.
  groupIndex = index;
  allStrings = texts;
  // One bit per string rounded up: 33 strings need 2 words; all bits start clear.
  translatedBits = newIntArray((texts->length + 31) / 32);
}

jint ovix_TextTable::groupCount() { return groupIndex ? groupIndex->length : 0; }

java_lang_String__ref ovix_TextTable::get(jint group, jint index) {
  // The index is checked only against the whole table below, not against the group's own count.
  if (!groupIndex || group < 0 || group >= groupIndex->length || index < 0) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  const jint i = (groupIndex->data[group] & 0xFFFF) + index;
  const java_lang_String__array__ref& texts = allStrings.ref();
  if (i >= texts->length) throwNew<java_lang_IndexOutOfBoundsException>();
  // String 37 is bit 5 of word 1.
  jint& word = translatedBits->data[i >> 5];
  const jint bit = arith::shl(1, i & 31);
  if ((word & bit) == 0) {
    // The translation overwrites the stored string, so each string is translated once and every
    // later call returns the same object.
    texts->data[i] = ovix_Object::translate(texts->data[i]);
    word |= bit;
  }
  return texts->data[i];
}

java_lang_String__array__ref ovix_TextTable::getGroup(jint group) {
  if (!groupIndex || group < 0 || group >= groupIndex->length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  // Bits 16 to 23 of the entry hold the group's count.
  const jint count = (groupIndex->data[group] >> 16) & 0xFF;
  java_lang_String__array__ref out = newStringArray(count);
  // Each string goes through get, so the whole group is translated and marked.
  for (jint i = 0; i < count; ++i) out->data[i] = get(group, i);
  return out;
}
