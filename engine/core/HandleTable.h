// A table that hands out small integer handles (2 and up) for stored objects, reuses
// the most recently freed handle first and keeps the objects in insertion order.
#pragma once

#include "engine/core/ArrayUtil.h"

struct ovix_HandleTable : java_lang_Object {
  OVIX_CLASS(ovix_HandleTable, java_lang_Object)

  // At least 16 slots, two of them the list's sentinels.
  explicit ovix_HandleTable(jint capacity = 16);

  // Stores o last in order and returns its handle.
  jint add(const java_lang_Object__ref& o);
  // Takes out the object of a stored handle and frees the handle; any other index
  // throws IndexOutOfBoundsException, leaving the table as it was.
  java_lang_Object__ref remove(jint index);
  // Frees every handle in list order and releases the objects.
  void clear();
  jint size() const noexcept { return used - 2; }
  // Copies the first min(n, size) objects in list order into dst[off ..].
  void toArray(const java_lang_Object__array__ref& dst, jint off, jint n) const;

  jint takeIndex();
  void grow(jint n);
  jint capacity() const noexcept { return next->length; }

  static constexpr jint kHead = 0;
  static constexpr jint kTail = 1;

  jint used = 0;  // indices taken, the two sentinels included
  int__array__ref next;
  int__array__ref prev;
  int__array__ref freeIndices;  // [used ..) is the stack of free indices
  java_lang_Object__array__ref objects;

 private:
  void allocate(jint n);
  void pushFree(jint index);
};
