// The class library's system class: the wall clock, copies between reference arrays and
// the identity hash.
#pragma once

#include "runtime/Object.h"

struct java_lang_System : java_lang_Object {
  OVIX_STATIC_CLASS(java_lang_System, java_lang_Object)

  // Wall-clock milliseconds, from the clock that setClock installed (the system's by
  // default), so that tests and the headless host can fix time.
  static jlong currentTimeMillis();
  using ClockFn = jlong (*)();
  static void setClock(ClockFn clock);  // null restores the system clock

  // Copies references between reference arrays, counting each copied one up and
  // releasing each overwritten one; overlapping ranges in one array copy correctly.
  template <class A>
  static void arraycopy(const A& src, jint srcPos, const A& dst, jint dstPos, jint count) {
    auto* s = src->data + srcPos;
    auto* d = dst->data + dstPos;
    if (dstPos < srcPos || src.object != dst.object) {
      for (jint i = 0; i < count; ++i) d[i] = s[i];
    } else {
      for (jint i = count - 1; i >= 0; --i) d[i] = s[i];
    }
  }

  // The low 32 bits of the object's address.
  static jint identityHashCode(const Object* o) noexcept;
};
