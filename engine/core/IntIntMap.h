// A hash map from ints to ints without removal; key 0 is kept beside the table.
#pragma once

#include "engine/core/HashBase.h"

struct ovix_IntIntMap : ovix_HashBase {
  OVIX_CLASS(ovix_IntIntMap, ovix_HashBase)

  ovix_IntIntMap(jint capacity, jint loadPercent);

  // The value stored for key; when key is absent, stores value for it and returns it.
  jint getOrPut(jint key, jint value);
  // Forgets every key; the values stay in their slots unread.
  void clear();
  void rehash(jint oldTableSize, jint newTableSize) override;

  int__array__ref keySlots;  // 0 marks an empty slot
  int__array__ref valueSlots;
  bool hasZeroKey = false;
  jint zeroValue = 0;
};
