// The sizing shared by the open-addressing hash maps: count, capacity, load, an odd
// table size and a probe step of half the size, which visits every slot before repeating.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_HashBase : java_lang_Object {
  OVIX_CLASS(ovix_HashBase, java_lang_Object)

  // capacity at least 16; loadPercent between 1 and 80.
  void init(jint capacity, jint loadPercent);
  // Grows to max(2 * capacity, n) keys and rehashes when n keys would not fit.
  void ensureCapacity(jint n);

  // Moves every key of the old table into new arrays of the new size.
  virtual void rehash(jint oldTableSize, jint newTableSize) = 0;

  // Where the probe for a hash starts, and the slot after a given one.
  jint startSlot(jint hash) const noexcept { return (hash & 0x7FFFFFFF) % tableSize; }
  jint nextSlot(jint slot) const noexcept {
    int64_t s = static_cast<int64_t>(slot) + probeStep;
    return static_cast<jint>(s >= tableSize ? s - tableSize : s);
  }

  jint count = 0;        // keys in the table
  jint capacity = 0;     // keys the table holds before it grows
  jint loadPercent = 0;  // at most 80
  jint tableSize = 0;    // always odd
  jint probeStep = 0;    // tableSize / 2
};
