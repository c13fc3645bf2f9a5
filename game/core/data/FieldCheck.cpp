/*
 * Implements the read-time field checks: each one passes a valid value through unchanged and
 * otherwise throws with the field text followed by the offending number.
 */
#include "game/core/data/FieldCheck.h"

#include "engine/core/DataReader.h"
#include "engine/core/Loadable.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace game_fields {

// The number is appended with no separator, so any spacing must already be in the field text.
void refuse(jint value, const java_lang_String__ref& field) {
  throwNew<java_lang_IllegalArgumentException>(field->concat(java_lang_String::valueOfInt(value)));
}

jint inRange(jint value, jint lo, jint hi, const java_lang_String__ref& field) {
  if (value < lo || value > hi) refuse(value, field);
  return value;
}

jint count(jint value, const java_lang_String__ref& field) {
  if (value < 0) refuse(value, field);
  return value;
}

ovix_Loadable__ref refTo(const ovix_DataReader__ref& reader, const java_lang_Class* type,
                         const java_lang_String__ref& field) {
  // The entry number, for the message; readRef itself checks the table's bounds.
  const jint at = reader->position;
  // The entry is read only for the message; rewinding makes readRef consume the same bytes, so the
  // stream ends just past the reference either way.
  const jint entry = reader->readShort();
  reader->setPosition(at);
  ovix_Loadable__ref object = reader->readRef();
  if (!type->isInstance(object)) refuse(entry, field);
  return object;
}

}  // namespace game_fields
