// Checks of fields read from the game data that the code would otherwise use to index
// its tables: a value outside its range is refused at read with
// IllegalArgumentException whose message names the field and gives the value.
#pragma once

#include "runtime/Forward.h"

namespace game_fields {

// The value when lo <= value <= hi.
jint inRange(jint value, jint lo, jint hi, const java_lang_String__ref& field);
// The value when it is 0 or more (a count).
jint count(jint value, const java_lang_String__ref& field);

}  // namespace game_fields
