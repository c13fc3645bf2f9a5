/*
 * Shared read-time checks for scene records: each helper reads one field and, on a bad value,
 * calls refuseField, which throws and never returns to its caller.
 */
#include "game/core/scene/ReadChecks.h"

#include "engine/core/DataReader.h"
#include "game/core/scene/Widget.h"
#include "runtime/Exceptions.h"

namespace game_scene {

void refuseField(const java_lang_String__ref& field) {
  throwNew<java_lang_IllegalArgumentException>(field);
}

jint readCount(ovix_DataReader& reader, const java_lang_String__ref& field) {
  const jint n = reader.readShort();
  // A count of 0 passes and gives an empty array.
  if (n < 0) refuseField(field);
  return n;
}

game_Widget__ref readWidget(ovix_DataReader& reader, const java_lang_String__ref& field) {
  ovix_Loadable__ref object = reader.readRefOrNew();
  if (!isInstanceOf<game_Widget>(object)) refuseField(field);
  return ref_cast<game_Widget__ref>(object);
}

}  // namespace game_scene
