// The natives beneath the class library: array copies, float text and parsing, text
// conversions between strings and the platform, the log. The clock, the copies of
// references and the identity hash are java_lang_System's (System.h), included here for
// the callers that copy both kinds of array.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Object.h"
#include "runtime/System.h"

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
