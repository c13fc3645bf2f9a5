// Start-up of the front-end: its classes' static initialisers handed to the class
// registry, its part of the game data's factory, and the game_Hooks slots it fills (the
// menu skin, the main menu, the play menu, the battle's fonts and bottom inset, the
// campaign's progress and unlock mask), then the
// online service's record-4 slots. Call once, after the game core's registration and
// before initClassRegistry.
#pragma once

#include "engine/core/Forward.h"

void registerGameFrontend();

// The front-end's part of the type-id factory: the object of a type id whose class lives
// here, else null.
ovix_Loadable__ref createFrontendObject(jint typeId);
