// Reference types of the scene widgets, timelines, named nodes and the collision grid,
// for headers that only hold or pass references.
#pragma once

#include "engine/core/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/battle/Forward.h"

// Widgets.
OVIX_REF(game_Widget, ovix_Loadable);
OVIX_REF(game_Widget__array, Object);
OVIX_REF(game_AnimSprite, game_Widget);
OVIX_REF(game_ImageWidget, game_Widget);
OVIX_REF(game_ResourceWidget, game_Widget);
OVIX_REF(game_DrawableWidget, game_Widget);
OVIX_REF(game_ScreenDim, game_Widget);
OVIX_REF(game_ScrollingBackground, game_Widget);
OVIX_REF(game_ScrollingBand, game_Widget);
OVIX_REF(game_RadialEffect, game_Widget);
OVIX_REF(game_RadialShape, ovix_Loadable);

// The menu skin's button whose caption pulses while selected.
OVIX_REF(game_PulsePanel, ovix_Panel);

// Many copies of one image in one draw.
OVIX_REF(game_SpriteBatch, ovix_Object);

// Timelines and named nodes.
OVIX_REF(game_Timeline, game_Behaviour);
OVIX_REF(game_TimelineTrack, java_lang_Object);
OVIX_REF(game_TimelineTrack__array, Object);
OVIX_REF(game_NamedGroup, game_Behaviour);
OVIX_REF(game_NamedNode, game_Behaviour);
OVIX_REF(game_TaggedNode, game_NamedNode);
OVIX_REF(game_TaggedTextNode, game_NamedNode);

// The collision grid.
OVIX_REF(game_CollisionGrid, java_lang_Object);
OVIX_REF(game_NodeQueue, java_lang_Object);
OVIX_REF(game_NodeQueue__array, Object);
OVIX_REF(game_GridNode, java_lang_Object);
