/*
 * Keeps non-null object references in first-in first-out order in a ring whose length is a power
 * of two. Indices wrap by masking. The ring doubles as soon as an add fills it, so head equal to
 * tail only ever means empty.
 */
#include "engine/core/ObjectQueue.h"

#include "runtime/Exceptions.h"

ovix_ObjectQueue::ovix_ObjectQueue() : slots(newObjectArray(16)) {}

void ovix_ObjectQueue::addLast(const java_lang_Object__ref& o) {
  if (!o) throwNew<java_lang_RuntimeException>();
  slots->data[tail] = o;
  // The mask works only because the length is a power of two: with 16 slots, tail 15 becomes 16 &
  // 15 = 0.
  tail = (tail + 1) & (slots->length - 1);
  // Growing at once keeps one slot free, so a full ring never looks empty.
  if (tail == head) doubleCapacity();
}

java_lang_Object__ref ovix_ObjectQueue::pollFirst() {
  java_lang_Object__ref first = std::move(slots->data[head]);
  if (!first) return nullptr;
  head = (head + 1) & (slots->length - 1);
  return first;
}

void ovix_ObjectQueue::doubleCapacity() {
  jint n = slots->length;
  java_lang_Object__array__ref bigger = newObjectArray(n * 2);
  jint k = 0;
  for (jint i = head; i < n; ++i) bigger->data[k++] = std::move(slots->data[i]);
  for (jint i = 0; i < head; ++i) bigger->data[k++] = std::move(slots->data[i]);
  slots = bigger;
  head = 0;
  tail = n;
}
