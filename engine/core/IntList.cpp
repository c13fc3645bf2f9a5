/*
 * Keeps the ints in values[0, count) and grows the array to twice the count plus four when needed;
 * the aggregates scan only that prefix.
 */
#include "engine/core/IntList.h"

#include <algorithm>

#include "runtime/Arith.h"
#include "runtime/Natives.h"

ovix_IntList::ovix_IntList(jint capacity) : values(newIntArray(std::max(capacity, 1))) {}

void ovix_IntList::ensureCapacity(jint n) {
  // Growing also when n equals the length keeps a spare slot. Example: count 15 in 16 slots grows
  // to 34 on the next add.
  if (n < values->length) return;
  int__array__ref bigger = newIntArray(std::max(2 * count + 4, n));
  arraycopyInts(values, 0, bigger, 0, count);
  values = bigger;
}

void ovix_IntList::add(jint v) {
  ensureCapacity(count + 1);
  values->data[count++] = v;
}

jint ovix_IntList::max() const {
  jint m = values->data[0];
  for (jint i = 1; i < count; ++i) m = std::max(m, values->data[i]);
  return m;
}

jint ovix_IntList::min() const {
  jint m = values->data[0];
  for (jint i = 1; i < count; ++i) m = std::min(m, values->data[i]);
  return m;
}

jint ovix_IntList::sum() const {
  uint32_t s = 0;
  // Unsigned addition wraps without undefined behaviour, and the cast back yields the
  // two's-complement total.
  for (jint i = 0; i < count; ++i) s += static_cast<uint32_t>(values->data[i]);
  return static_cast<jint>(s);
}

jint ovix_IntList::average() const { return arith::div(sum(), count); }
