// Reference types of the runtime's classes and arrays, for headers that only hold or
// pass references.
#pragma once

#include <cstdint>

#include "runtime/Ref.h"

// Element types of the number arrays.
using jchar = char16_t;
using jbyte = int8_t;
using jshort = int16_t;
using jint = int32_t;
using jlong = int64_t;

// The second name is the class's base as its own body declares it; the root names Object, the
// object header, rather than a runtime class.
OVIX_REF(java_lang_Object, Object);
OVIX_REF(java_lang_Class, java_lang_Object);
OVIX_REF(java_lang_String, java_lang_Object);
OVIX_REF(java_lang_StringBuffer, java_lang_Object);
// Byte and Short get reference types although no instance of them is made, and the static-only
// Character and Double get them too.
OVIX_REF(java_lang_Boolean, java_lang_Object);
OVIX_REF(java_lang_Byte, java_lang_Object);
OVIX_REF(java_lang_Short, java_lang_Object);
OVIX_REF(java_lang_Integer, java_lang_Object);
OVIX_REF(java_lang_Long, java_lang_Object);
OVIX_REF(java_lang_Float, java_lang_Object);
OVIX_REF(java_lang_Character, java_lang_Object);
OVIX_REF(java_lang_System, java_lang_Object);
OVIX_REF(java_lang_Double, java_lang_Object);
OVIX_REF(java_lang_Throwable, java_lang_Object);
// The exception bases repeat the chain in Exceptions.h, which handlers depend on when they catch a
// base's reference type.
OVIX_REF(java_lang_Exception, java_lang_Throwable);
OVIX_REF(java_lang_RuntimeException, java_lang_Exception);
OVIX_REF(java_lang_ArithmeticException, java_lang_RuntimeException);
OVIX_REF(java_lang_IllegalArgumentException, java_lang_RuntimeException);
OVIX_REF(java_lang_IllegalStateException, java_lang_RuntimeException);
OVIX_REF(java_lang_IndexOutOfBoundsException, java_lang_RuntimeException);
OVIX_REF(java_lang_NumberFormatException, java_lang_RuntimeException);
OVIX_REF(ovix_NumberText, java_lang_Object);
OVIX_REF(java_math_BigInteger, java_lang_Object);

// Arrays name Object, as the root does, rather than java_lang_Object as their base.
OVIX_REF(char__array, Object);
OVIX_REF(byte__array, Object);
OVIX_REF(short__array, Object);
OVIX_REF(int__array, Object);
OVIX_REF(long__array, Object);
OVIX_REF(float__array, Object);
OVIX_REF(java_lang_String__array, Object);
OVIX_REF(java_math_BigInteger__array, Object);
