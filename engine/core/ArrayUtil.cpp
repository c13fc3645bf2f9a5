/*
 * Copies arrays into new ones of a chosen length and compares byte arrays; copies check the length
 * first, so a negative one throws before an array is made.
 */
#include "engine/core/ArrayUtil.h"

#include <algorithm>
#include <cstring>

#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/System.h"

namespace {

// A negative length would make an array whose length promises elements it lacks.
void checkLength(jint n) {
  if (n < 0) throwNew<java_lang_IllegalArgumentException>();
}

}  // namespace

int__array__ref ovix_ArrayUtil::copyOfInts(const int__array__ref& a, jint n) {
  checkLength(n);
  int__array__ref copy = newIntArray(n);
  // Copies min(a->length, n): a of 3 ints with n 5 copies 3 and leaves the last 2 as newIntArray
  // made them.
  arraycopyInts(a, 0, copy, 0, std::min(a->length, n));
  return copy;
}

java_lang_Object__array__ref ovix_ArrayUtil::copyOfObjects(const java_lang_Object__array__ref& a,
                                                           jint n) {
  checkLength(n);
  java_lang_Object__array__ref copy = newObjectArray(n);
  java_lang_System::arraycopy(a, 0, copy, 0, std::min(a->length, n));
  return copy;
}

bool ovix_ArrayUtil::equalBytes(const byte__array__ref& a, const byte__array__ref& b) {
  if (a.object == b.object) return true;
  if (!a || !b || a->length != b->length) return false;
  // memcmp is skipped at length 0 rather than handed the data of empty arrays.
  return a->length == 0 || std::memcmp(a->data, b->data, static_cast<size_t>(a->length)) == 0;
}
