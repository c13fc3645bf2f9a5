// Checks of fields read from the game data that the code would otherwise use to index
// its tables or cast: a value outside its range, or a reference to an object of another
// class, is refused at read with IllegalArgumentException whose message names the field
// and gives the value (the entry, for a reference).
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

namespace game_fields {

// Throws the IllegalArgumentException "<field><value>".
[[noreturn]] void refuse(jint value, const java_lang_String__ref& field);

// The value when lo <= value <= hi.
jint inRange(jint value, jint lo, jint hi, const java_lang_String__ref& field);
// The value when it is 0 or more (a count).
jint count(jint value, const java_lang_String__ref& field);
// The table entry of the next reference (ovix_DataReader::readRef) when it is an
// instance of `type`.
ovix_Loadable__ref refTo(const ovix_DataReader__ref& reader, const java_lang_Class* type,
                         const java_lang_String__ref& field);
template <class T>
typename T::ref refTo(const ovix_DataReader__ref& reader, const java_lang_String__ref& field) {
  return ref_cast<typename T::ref>(refTo(reader, T::classObject(), field));
}
// n references, each checked as refTo does, into a new array of T.
template <class T, class Array>
typename Array::ref refArray(const ovix_DataReader__ref& reader, jint n,
                             const java_lang_String__ref& field) {
  typename Array::ref list = make<Array>(n);
  for (jint i = 0; i < n; ++i) list->data[i] = refTo<T>(reader, field);
  return list;
}

}  // namespace game_fields
