// A hash map from objects to objects by hashCode and equals, without removal.
#pragma once

#include "engine/core/ArrayUtil.h"
#include "engine/core/HashBase.h"

struct ovix_ObjectMap : ovix_HashBase {
  OVIX_CLASS(ovix_ObjectMap, ovix_HashBase)

  // 16 keys at 30 percent: 53 slots.
  ovix_ObjectMap() : ovix_ObjectMap(16, 30) {}
  ovix_ObjectMap(jint capacity, jint loadPercent);

  // Stores value for key and returns the previous value, or null for a new key. A null
  // key throws IllegalArgumentException: null marks an empty slot.
  java_lang_Object__ref put(const java_lang_Object__ref& key, const java_lang_Object__ref& value);
  // The value for key, or null.
  java_lang_Object__ref get(const java_lang_Object__ref& key) const;
  // A new array of the keys in slot order.
  java_lang_Object__array__ref keys() const;
  bool isEmpty() const noexcept { return count == 0; }
  // Releases every key and value; the sizes stay.
  void clear();
  void rehash(jint oldTableSize, jint newTableSize) override;

  java_lang_Object__array__ref keySlots;  // null marks an empty slot
  java_lang_Object__array__ref valueSlots;

 private:
  // The slot holding key, or the empty slot where the search ended.
  jint find(const java_lang_Object__ref& key) const;
};
