/*
 * Identity, hashing and text for the float 4-vector: equality compares the four components as
 * floats, the hash combines their raw bit patterns, and the text interleaves labels from the
 * engine's string table with each component value.
 */
#include "engine/graphics/Vec4f.h"

#include "runtime/Boxed.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "engine/graphics/Strings.h"

jint ovix_Vec4f::hashCode() {
  return java_lang_Float::floatToRawIntBits(x) ^ java_lang_Float::floatToRawIntBits(y) ^
         java_lang_Float::floatToRawIntBits(z) ^ java_lang_Float::floatToRawIntBits(w);
}

bool ovix_Vec4f::equals(const java_lang_Object__ref& other) {
  if (!other) return false;
  // The same object is equal to itself before any component is read, so a vector holding NaN still
  // equals itself.
  if (other.get() == this) return true;
  if (other->classOfInstance() != classOfInstance()) return false;
  const auto* v = static_cast<const ovix_Vec4f*>(other.get());
  return v->x == x && v->y == y && v->z == z && v->w == w;
}

java_lang_String__ref ovix_Vec4f::toString() {
  auto text = make<java_lang_StringBuffer>(48);
  text->append(strings::vecTextX);
  text->append(java_lang_String::valueOfFloat(x));
  text->append(strings::vecTextY);
  text->append(java_lang_String::valueOfFloat(y));
  text->append(strings::vecTextZ);
  text->append(java_lang_String::valueOfFloat(z));
  text->append(strings::vecTextW);
  text->append(java_lang_String::valueOfFloat(w));
  text->append(strings::vecTextClose);
  return text->toString();
}
