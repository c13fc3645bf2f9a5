// A growable list of ints with its aggregates.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_IntList : java_lang_Object {
  OVIX_CLASS(ovix_IntList, java_lang_Object)

  ovix_IntList() : ovix_IntList(16) {}
  // At least one slot, so that max and min of an empty list read a real slot.
  explicit ovix_IntList(jint capacity);

  // Grows when n reaches the array's length, as ovix_ObjectList does.
  void ensureCapacity(jint n);
  jint size() const noexcept { return count; }
  void clear() noexcept { count = 0; }
  void add(jint v);
  // Ties keep the earlier value. An empty list answers whatever its first slot holds.
  jint max() const;
  jint min() const;
  // Wrapping 32-bit sum; 0 when empty.
  jint sum() const;
  // The sum over the count, truncated toward zero; 0 when empty.
  jint average() const;

  jint count = 0;
  int__array__ref values;
};
