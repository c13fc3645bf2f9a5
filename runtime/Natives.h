// The natives beneath the class library on Linux: clock, array copies, identity hash,
// float text and parsing, text conversions between strings and the platform, the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// Overlap-safe element copies, unchecked: callers keep both ranges inside the arrays.
void arraycopyBytes(const byte__array__ref& src, jint srcPos, const byte__array__ref& dst,
                    jint dstPos, jint count);
void arraycopyChars(const char__array__ref& src, jint srcPos, const char__array__ref& dst,
                    jint dstPos, jint count);
void arraycopyInts(const int__array__ref& src, jint srcPos, const int__array__ref& dst,
                   jint dstPos, jint count);
void arraycopyInts(const float__array__ref& src, jint srcPos, const float__array__ref& dst,
                   jint dstPos, jint count);
void arraycopyCharsToBuffer(const char__array__ref& src, jint srcPos,
                            const java_lang_StringBuffer__ref& dst, jint dstPos, jint count);

// The float widened to double and formatted as "%.10g" in the C locale.
java_lang_String__ref floatToJavaString(float f);

// Text crossing the platform boundary. File, resource, GL, font and host names take the
// low byte of each code unit; user-visible text passes as UTF-8 (the platform's text).
// These are checked: a range outside the text or a buffer too small throws
// IndexOutOfBoundsException instead of touching memory out of range.
jint javaStringToCString(const java_lang_String__ref& s, char* buffer, size_t capacity);
jint copyJavaStringBytes(const java_lang_String__ref& s, char* buffer, size_t capacity);
std::string javaStringToMallocCString(const java_lang_String__ref& s);
std::string javaStringToPlatformString(const java_lang_String__ref& s);
java_lang_String__ref platformStringToJavaString(const char* text);
java_lang_String__ref platformStringRangeToJavaString(std::string_view text, jint start,
                                                      jint length);
java_lang_String__ref cStringToJavaString(const char* bytes);

// One line "[platform] <text>" on standard error.
void nativeLog(const java_lang_String__ref& s);
void nativeLog(std::string_view utf8);
