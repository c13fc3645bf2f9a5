// The game's type-id factory: the one place that knows which type ids of the game data
// exist and which class each one makes. The application's createObject calls it; tests
// install it with ovix_ObjectFactory::setCreator.
#pragma once

#include "game/core/Forward.h"

// A new, empty object of the id's class with one count held by the caller; its read
// fills it. An id that has no class (the front-end's, without its creator, among them)
// throws IllegalArgumentException "unknown type id: <id>".
ovix_Loadable__ref createGameObject(jint typeId);

// The front-end's part of the factory: a new object for a type id whose class lives in
// the front-end, or null. Asked for the link page (50) and the campaign map (63) only.
// Kept apart from game_Hooks, so that emptying the hooks in a test leaves the game data
// readable.
using FrontendObjectCreator = ovix_Loadable__ref (*)(jint typeId);
// Installs the creator (null: none) and returns the one it replaces.
FrontendObjectCreator setFrontendObjectCreator(FrontendObjectCreator creator);
