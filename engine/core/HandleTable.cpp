/*
 * Handles are indices into parallel arrays. next and prev form a doubly linked list in insertion
 * order between head sentinel 0 and tail sentinel 1, objects holds the references, and freeIndices
 * from used onward is a stack of free indices. add pops the top free index and links it before the
 * tail. remove unlinks an index and pushes it back, so the latest freed handle is handed out next.
 * A free index is marked by its prev pointing at itself.
 */
#include "engine/core/HandleTable.h"

#include <algorithm>

#include "runtime/Exceptions.h"
#include "runtime/Natives.h"

ovix_HandleTable::ovix_HandleTable(jint capacity) {
  allocate(std::max(capacity, 16));
  // Indices 0 and 1 are the sentinels and stay taken, so the first add returns 2.
  used = 2;
  next->data[kHead] = kTail;
  prev->data[kTail] = kHead;
}

void ovix_HandleTable::allocate(jint n) {
  next = newIntArray(n);
  prev = newIntArray(n);
  freeIndices = newIntArray(n);
  objects = newObjectArray(n);
  // Every index starts free: the stack is the identity, and each prev points at itself.
  for (jint i = 0; i < n; ++i) freeIndices->data[i] = prev->data[i] = i;
}

void ovix_HandleTable::grow(jint n) {
  int__array__ref oldNext = next, oldPrev = prev, oldFree = freeIndices;
  java_lang_Object__array__ref oldObjects = objects;
  jint old = oldNext->length;
  allocate(n);
  arraycopyInts(oldNext, 0, next, 0, old);
  arraycopyInts(oldPrev, 0, prev, 0, old);
  // Only the old part is copied; allocate's identity fill already leaves the new indices old
  // through n-1 free, in the stack positions above used.
  arraycopyInts(oldFree, 0, freeIndices, 0, old);
  for (jint i = 0; i < old; ++i) objects->data[i] = std::move(oldObjects->data[i]);
}

jint ovix_HandleTable::takeIndex() {
  // Example: with all 16 slots taken, used is 16, the arrays grow to 32, and the handle returned
  // is 16.
  if (used == capacity()) grow(2 * used);
  return freeIndices->data[used++];
}

void ovix_HandleTable::pushFree(jint index) {
  --used;
  freeIndices->data[used] = index;
  prev->data[index] = index;  // marks it free: a stored index never precedes itself
}

jint ovix_HandleTable::add(const java_lang_Object__ref& o) {
  jint index = takeIndex();
  objects->data[index] = o;
  jint last = prev->data[kTail];
  next->data[last] = index;
  prev->data[index] = last;
  next->data[index] = kTail;
  prev->data[kTail] = index;
  return index;
}

java_lang_Object__ref ovix_HandleTable::remove(jint index) {
  // A handle that is not stored would be pushed twice and later handed out twice.
  bool stored = index >= 2 && index < capacity() && prev->data[index] != index;
  if (!stored) throwNew<java_lang_IndexOutOfBoundsException>();
  jint before = prev->data[index], after = next->data[index];
  next->data[before] = after;
  prev->data[after] = before;
  pushFree(index);
  return std::move(objects->data[index]);
}

void ovix_HandleTable::clear() {
  // Handles are pushed in list order, so the last one added becomes the first one handed out
  // again.
  for (jint i = next->data[kHead]; i != kTail;) {
    jint following = next->data[i];
    pushFree(i);
    objects->data[i] = nullptr;
    i = following;
  }
  next->data[kHead] = kTail;
  prev->data[kTail] = kHead;
}

void ovix_HandleTable::toArray(const java_lang_Object__array__ref& dst, jint off, jint n) const {
  jint m = std::min(n, size());
  if (m <= 0) return;
  // The offset is checked only once m is positive, so asking for nothing never throws; the
  // subtraction form keeps off + m from overflowing.
  if (off < 0 || off > dst->length - m) throwNew<java_lang_IndexOutOfBoundsException>();
  jint i = next->data[kHead];
  for (jint k = 0; k < m; ++k, i = next->data[i]) dst->data[off + k] = objects->data[i];
}
