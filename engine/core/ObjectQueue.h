// A first-in first-out ring of non-null object references that doubles when it fills.
#pragma once

#include "engine/core/ArrayUtil.h"

struct ovix_ObjectQueue : java_lang_Object {
  OVIX_CLASS(ovix_ObjectQueue, java_lang_Object)

  ovix_ObjectQueue();

  // Throws RuntimeException for null and changes nothing.
  void addLast(const java_lang_Object__ref& o);
  // The oldest element, taken out; null when the queue is empty.
  java_lang_Object__ref pollFirst();
  bool isEmpty() const noexcept { return head == tail; }
  // Twice the slots, the elements moved to the front in order.
  void doubleCapacity();

  java_lang_Object__array__ref slots;  // length a power of two; free slots are null
  jint head = 0;
  jint tail = 0;
};
