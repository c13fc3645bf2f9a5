// What the JSON tests and the fuzz entry point share: a compact description of a read
// value that names each number's kind, and equality of two values as a round trip
// keeps them (numbers by value, so a whole Float equals the Integer it reads back as).
#pragma once

#include <string>

#include "runtime/Forward.h"

namespace ovix_test {

// null, true, 7 (Integer), 7L (Long), 1.5f (Float), "text" (units outside printable
// ASCII as \uXXXX), [a,b] and {"k":v} with the keys sorted; any other object as <class>.
std::string describeJson(const java_lang_Object__ref& value);

// The same tree: maps with equal keys and values, lists element by element, equal
// strings and Booleans, numbers of equal value whatever their kind.
bool sameJson(const java_lang_Object__ref& a, const java_lang_Object__ref& b);

}  // namespace ovix_test
