/*
 * Stores int pairs by open addressing in two parallel arrays, with 0 marking an empty slot, so key
 * 0 lives in hasZeroKey and zeroValue instead. HashBase supplies the sizing and the probe order,
 * and calls rehash here when it grows.
 */
#include "engine/core/IntIntMap.h"

#include <algorithm>

ovix_IntIntMap::ovix_IntIntMap(jint capacity, jint loadPercent) {
  init(capacity, loadPercent);
  keySlots = newIntArray(tableSize);
  valueSlots = newIntArray(tableSize);
}

jint ovix_IntIntMap::getOrPut(jint key, jint value) {
  if (key == 0) {
    if (!hasZeroKey) {
      hasZeroKey = true;
      zeroValue = value;
    }
    return zeroValue;
  }
  // Growing before the probe keeps a free slot in the table to end the loop.
  ensureCapacity(count + 1);
  jint* keys = keySlots->data;
  jint slot = startSlot(key);
  for (; keys[slot] != 0; slot = nextSlot(slot)) {
    if (keys[slot] == key) return valueSlots->data[slot];
  }
  keys[slot] = key;
  valueSlots->data[slot] = value;
  ++count;
  return value;
}

void ovix_IntIntMap::clear() {
  // Only the keys need zeroing, because a slot is judged empty by its key alone; the zero key is
  // cleared through its flag.
  std::fill_n(keySlots->data, keySlots->length, 0);
  count = 0;
  hasZeroKey = false;
}

void ovix_IntIntMap::rehash(jint oldTableSize, jint newTableSize) {
  int__array__ref oldKeys = keySlots, oldValues = valueSlots;
  keySlots = newIntArray(newTableSize);
  valueSlots = newIntArray(newTableSize);
  for (jint i = 0; i < oldTableSize; ++i) {
    jint key = oldKeys->data[i];
    if (key == 0) continue;
    jint slot = startSlot(key);
    while (keySlots->data[slot] != 0) slot = nextSlot(slot);
    keySlots->data[slot] = key;
    valueSlots->data[slot] = oldValues->data[i];
  }
}
