// A growable list of object references (null allowed), searched by identity. There is
// no removal of single elements.
#pragma once

#include "engine/core/ArrayUtil.h"

struct ovix_ObjectList : java_lang_Object {
  OVIX_CLASS(ovix_ObjectList, java_lang_Object)

  ovix_ObjectList() : ovix_ObjectList(16) {}
  explicit ovix_ObjectList(jint capacity);

  // Grows when n reaches the array's length, so the array is never completely full.
  void ensureCapacity(jint n);
  jint size() const noexcept { return count; }
  bool isEmpty() const noexcept { return count == 0; }
  // Releases the elements; the array keeps its length.
  void clear();
  bool contains(const java_lang_Object__ref& o) const { return indexOf(o) >= 0; }
  jint indexOf(const java_lang_Object__ref& o) const;
  // Any index inside the array: one at or past size() gives null. Outside the array it
  // throws IndexOutOfBoundsException.
  java_lang_Object__ref get(jint i) const;
  java_lang_Object__ref getLast() const { return get(count - 1); }
  void add(const java_lang_Object__ref& o);
  void addAll(const ovix_ObjectList__ref& other);
  // Appends a[off .. off+n); a range outside a throws IndexOutOfBoundsException.
  void addAllArray(const java_lang_Object__array__ref& a, jint off, jint n);

  jint count = 0;
  java_lang_Object__array__ref items;
};
