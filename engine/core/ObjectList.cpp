/*
 * Keeps the elements in items[0..count). Adding goes through ensureCapacity, which replaces items
 * with a larger copy, so a caller still holding the old array keeps seeing its elements.
 */
#include "engine/core/ObjectList.h"

#include <algorithm>

#include "runtime/Exceptions.h"
#include "runtime/System.h"

ovix_ObjectList::ovix_ObjectList(jint capacity) : items(newObjectArray(std::max(capacity, 0))) {}

void ovix_ObjectList::ensureCapacity(jint n) {
  if (n < items->length) return;
  // Example: with count 15 in 16 slots, adding asks for 16, which reaches the length and grows the
  // array to max(34, 16) = 34.
  java_lang_Object__array__ref bigger = newObjectArray(std::max(2 * count + 4, n));
  // Copied, not moved: addAllArray may be reading the old array.
  java_lang_System::arraycopy(items, 0, bigger, 0, count);
  items = bigger;
}

void ovix_ObjectList::clear() {
  // Nulls each used slot so that the list no longer keeps those objects alive.
  for (jint i = 0; i < count; ++i) items->data[i] = nullptr;
  count = 0;
}

jint ovix_ObjectList::indexOf(const java_lang_Object__ref& o) const {
  for (jint i = 0; i < count; ++i) {
    if (items->data[i].object == o.object) return i;
  }
  return -1;
}

java_lang_Object__ref ovix_ObjectList::get(jint i) const {
  // Checked against the array's length, not against count.
  if (i < 0 || i >= items->length) throwNew<java_lang_IndexOutOfBoundsException>();
  return items->data[i];
}

void ovix_ObjectList::add(const java_lang_Object__ref& o) {
  ensureCapacity(count + 1);
  items->data[count++] = o;
}

void ovix_ObjectList::addAll(const ovix_ObjectList__ref& other) {
  addAllArray(other->items, 0, other->count);
}

void ovix_ObjectList::addAllArray(const java_lang_Object__array__ref& a, jint off, jint n) {
  // Testing off > length - n instead of off + n > length keeps a large off plus n from
  // overflowing.
  if (off < 0 || n < 0 || off > a->length - n) throwNew<java_lang_IndexOutOfBoundsException>();
  // Held: when a is this list's own array, growing replaces it.
  java_lang_Object__array__ref source = a;
  ensureCapacity(count + n);
  for (jint i = 0; i < n; ++i) items->data[count + i] = source->data[off + i];
  count += n;
}
