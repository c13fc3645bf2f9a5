// The string-constant table: every text of the program, as strings that share one
// pool array. Class names come first (constant k names the k-th class), then the rest.
#pragma once

#include "runtime/Ref.h"
#include "runtime/Forward.h"

namespace strings {
#define OVIX_STRING(name, text) extern StaticRef<java_lang_String__ref> name;
#include "runtime/StringConstants.def"
#undef OVIX_STRING
}  // namespace strings

namespace ovix_rt {
// Every constant in table order (class names, then the others), and the pool array.
// Constant k < the class count names the k-th class of the class list.
const java_lang_String__ref& stringConstant(size_t index);
size_t stringConstantCount();
const char__array__ref& stringPool();
}  // namespace ovix_rt

// Unscrambles the pool and makes the constants; a second call does nothing.
void initStringConstants();

// A new string over a range of the shared pool array, without copying.
java_lang_String__ref newStringConstant(jint count, jint offset, const char__array__ref& pool);
