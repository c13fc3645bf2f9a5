// The string constants of this library (strings::name), from StringConstants.def beside it.
#pragma once

#include "runtime/StringConstants.h"

namespace strings {
#define OVIX_STRING(name, text) extern StaticRef<java_lang_String__ref> name;
#include "engine/online/StringConstants.def"
#undef OVIX_STRING
}  // namespace strings
