// The scene's objects by the game data's type ids: 12 a keyframe curve, 64 a named
// group, 65 to 67 the named-node classes (the id kept in their type-id byte), 72 an
// image widget, 73 an animated sprite, 74 a drawable widget, 75 a resource widget, 76 a
// scrolling background, 77 a radial effect, 78 a radial shape, 79 a timeline; null for
// any other id, so that the application's factory tries its other ids first or after.
#pragma once

#include "engine/core/Forward.h"

ovix_Loadable__ref createSceneObject(jint typeId);
