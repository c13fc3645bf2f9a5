// Reference types of the battle and its objects, for headers that only hold or pass
// references.
#pragma once

#include "engine/core/Forward.h"

OVIX_REF(game_Behaviour, ovix_Loadable);
OVIX_REF(game_Behaviour__array, Object);
