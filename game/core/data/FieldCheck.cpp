#include "game/core/data/FieldCheck.h"

#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace game_fields {
namespace {

[[noreturn]] void refuse(jint value, const java_lang_String__ref& field) {
  throwNew<java_lang_IllegalArgumentException>(field->concat(java_lang_String::valueOfInt(value)));
}

}  // namespace

jint inRange(jint value, jint lo, jint hi, const java_lang_String__ref& field) {
  if (value < lo || value > hi) refuse(value, field);
  return value;
}

jint count(jint value, const java_lang_String__ref& field) {
  if (value < 0) refuse(value, field);
  return value;
}

}  // namespace game_fields
