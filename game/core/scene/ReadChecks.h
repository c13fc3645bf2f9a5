// Checks of the scene records at read time. The game data is outside data: a count or
// reference that would make a later operation reach past an array or call a widget
// operation on another class is refused while reading, with an
// IllegalArgumentException naming the field.
#pragma once

#include "engine/core/Forward.h"
#include "game/core/scene/Forward.h"
#include "runtime/Ref.h"

namespace game_scene {

[[noreturn]] void refuseField(const java_lang_String__ref& field);
// An s16 count; a negative one is refused.
jint readCount(ovix_DataReader& reader, const java_lang_String__ref& field);
// readRefOrNew, refused unless the object is a widget. Only the class is checked: the
// object may not be read yet.
game_Widget__ref readWidget(ovix_DataReader& reader, const java_lang_String__ref& field);

}  // namespace game_scene
