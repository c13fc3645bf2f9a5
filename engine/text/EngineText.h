// Start-up of the text library: hands its classes' static initialisers to the class
// registry, and makes the font classes for the application's object factory.
#pragma once

#include "engine/text/Forward.h"

// Call before initClassRegistry.
void registerEngineTextClasses();

// The text library's objects by the application's type ids: 7 a bitmap font, 8 a
// native font, 9 a font-set table; null for any other id, so that an application
// tries its own ids first or after.
ovix_Loadable__ref createTextObject(jint typeId);
