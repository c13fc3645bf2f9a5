#include "engine/core/HashBase.h"

#include <algorithm>
#include <limits>

#include "runtime/Exceptions.h"

namespace {

// (capacity * 100 / loadPercent) | 1, refused when it would not fit an int.
jint tableSizeFor(int64_t capacity, jint loadPercent) {
  int64_t size = (capacity * 100 / loadPercent) | 1;
  if (size > std::numeric_limits<jint>::max()) throwNew<java_lang_IllegalArgumentException>();
  return static_cast<jint>(size);
}

}  // namespace

void ovix_HashBase::init(jint cap, jint load) {
  // A load of 0 or less would divide by zero or leave no free slot to end a probe.
  jint percent = std::clamp(load, 1, 80);
  jint keys = std::max(cap, 16);
  jint size = tableSizeFor(keys, percent);
  count = 0;
  capacity = keys;
  loadPercent = percent;
  tableSize = size;
  probeStep = size / 2;
}

void ovix_HashBase::ensureCapacity(jint n) {
  if (capacity >= n) return;
  int64_t keys = std::max<int64_t>(2 * static_cast<int64_t>(capacity), n);
  jint size = tableSizeFor(keys, loadPercent);
  jint oldSize = tableSize;
  capacity = static_cast<jint>(keys);
  tableSize = size;
  probeStep = size / 2;
  rehash(oldSize, size);
}
