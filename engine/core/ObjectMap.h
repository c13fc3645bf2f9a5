// A hash map from objects to objects by hashCode and equals, without removal.
#pragma once

#include "engine/core/ArrayUtil.h"
#include "engine/core/HashBase.h"

namespace sip_hash {
struct Key;
}

struct ovix_ObjectMap : ovix_HashBase {
  OVIX_CLASS(ovix_ObjectMap, ovix_HashBase)

  static constexpr jint kDefaultCapacity = 16;
  static constexpr jint kDefaultLoadPercent = 30;

  // 16 keys at 30 percent: 53 slots.
  ovix_ObjectMap() : ovix_ObjectMap(kDefaultCapacity, kDefaultLoadPercent) {}
  ovix_ObjectMap(jint capacity, jint loadPercent);

  // Stores value for key and returns the previous value, or null for a new key. A null
  // key throws IllegalArgumentException: null marks an empty slot.
  java_lang_Object__ref put(java_lang_Object__ref key, java_lang_Object__ref value);
  // The value for key, or null.
  java_lang_Object__ref get(const java_lang_Object__ref& key) const;
  // A new array of the keys in slot order.
  java_lang_Object__array__ref keys() const;
  bool isEmpty() const noexcept { return count == 0; }
  // Releases every key and value; the sizes stay.
  void clear();
  void rehash(jint oldTableSize, jint newTableSize) override;
  // Places String keys by their SipHash under `key` instead of their hashCode, for maps
  // filled from outside text: keys made to share one hashCode would otherwise all probe
  // one chain, and filling the map would take time in the square of their number. Other
  // keys keep their hashCode. Called on an empty map; the key outlives the map.
  void hashStringsWith(const sip_hash::Key* key);

  java_lang_Object__array__ref keySlots;  // null marks an empty slot
  java_lang_Object__array__ref valueSlots;
  const sip_hash::Key* stringHashKey = nullptr;  // null: every key by its hashCode

 private:
  // The hash that places key.
  jint slotHash(const java_lang_Object__ref& key) const;
  // The slot holding key, or the empty slot where the search ended.
  jint find(const java_lang_Object__ref& key) const;
};
