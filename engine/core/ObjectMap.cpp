/*
 * Uses open addressing over parallel key and value arrays. put and get both go through find, which
 * probes from the key's start slot until it reaches an empty slot or an equal key; put fills that
 * empty slot. slotHash places every key, and rehash uses it too, so a map that hashes strings with
 * SipHash keeps doing so after it grows. init, startSlot, nextSlot and ensureCapacity come from
 * ovix_HashBase.
 */
#include "engine/core/ObjectMap.h"

#include "engine/core/SipHash.h"
#include "engine/core/System.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

ovix_ObjectMap::ovix_ObjectMap(jint capacity, jint loadPercent) {
  init(capacity, loadPercent);
  keySlots = newObjectArray(tableSize);
  valueSlots = newObjectArray(tableSize);
}

void ovix_ObjectMap::hashStringsWith(const sip_hash::Key* key) {
  // Keys already stored were placed by hashCode; switching the hash afterwards would make find
  // miss them.
  if (count > 0) throwNew<java_lang_IllegalStateException>();
  stringHashKey = key;
}

jint ovix_ObjectMap::slotHash(const java_lang_Object__ref& key) const {
  if (stringHashKey && isInstanceOf<java_lang_String>(key)) {
    const auto* text = static_cast<java_lang_String*>(key.get());
    const uint64_t h = sip_hash::of(*stringHashKey, text->view());
    // Folds the 64-bit SipHash to 32 bits by XORing its high half into its low half.
    return static_cast<jint>(h ^ (h >> 32));
  }
  return ovix_System::hashCodeOf(key);
}

jint ovix_ObjectMap::find(const java_lang_Object__ref& key) const {
  java_lang_Object__ref* keys = keySlots->data;
  jint slot = startSlot(slotHash(key));
  while (keys[slot] && !ovix_System::equals(keys[slot], key)) slot = nextSlot(slot);
  return slot;
}

java_lang_Object__ref ovix_ObjectMap::put(java_lang_Object__ref key, java_lang_Object__ref value) {
  if (!key) throwNew<java_lang_IllegalArgumentException>();
  // Grows before searching, so the slot found belongs to the arrays that put then writes; a rehash
  // after find would leave that slot stale.
  ensureCapacity(count + 1);
  jint slot = find(key);
  if (keySlots->data[slot]) {
    java_lang_Object__ref previous = std::move(valueSlots->data[slot]);
    valueSlots->data[slot] = std::move(value);
    return previous;
  }
  keySlots->data[slot] = std::move(key);
  valueSlots->data[slot] = std::move(value);
  ++count;
  return nullptr;
}

java_lang_Object__ref ovix_ObjectMap::get(const java_lang_Object__ref& key) const {
  jint slot = find(key);
  return keySlots->data[slot] ? valueSlots->data[slot] : nullptr;
}

java_lang_Object__array__ref ovix_ObjectMap::keys() const {
  java_lang_Object__array__ref result = newObjectArray(count);
  // Stops once count keys have been found, skipping the rest of the table.
  for (jint i = 0, k = 0; i < tableSize && k < count; ++i) {
    if (keySlots->data[i]) result->data[k++] = keySlots->data[i];
  }
  return result;
}

void ovix_ObjectMap::clear() {
  for (jint i = 0; i < tableSize; ++i) {
    keySlots->data[i] = nullptr;
    valueSlots->data[i] = nullptr;
  }
  count = 0;
}

void ovix_ObjectMap::rehash(jint oldTableSize, jint newTableSize) {
  java_lang_Object__array__ref oldKeys = keySlots, oldValues = valueSlots;
  keySlots = newObjectArray(newTableSize);
  valueSlots = newObjectArray(newTableSize);
  for (jint i = 0; i < oldTableSize; ++i) {
    if (!oldKeys->data[i]) continue;
    // Stored keys are already distinct, so only an empty slot is sought and equals is never
    // called.
    jint slot = startSlot(slotHash(oldKeys->data[i]));
    while (keySlots->data[slot]) slot = nextSlot(slot);
    keySlots->data[slot] = std::move(oldKeys->data[i]);
    valueSlots->data[slot] = std::move(oldValues->data[i]);
  }
}
