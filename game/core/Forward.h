// Reference types of the game core's classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/graphics/Forward.h"
#include "game/core/battle/Forward.h"

// Progression, definitions and sounds of the game data.
OVIX_REF(game_Player, ovix_Loadable);
OVIX_REF(game_Player__array, Object);
OVIX_REF(game_KindDef, ovix_Loadable);
OVIX_REF(game_KindDef__array, Object);
OVIX_REF(game_KindDef__array__array, Object);
OVIX_REF(game_SkillDef, ovix_Loadable);
OVIX_REF(game_SkillDef__array, Object);
OVIX_REF(game_WeightTable, ovix_Loadable);
OVIX_REF(game_Upgrade, ovix_Loadable);
OVIX_REF(game_Upgrade__array, Object);
OVIX_REF(game_StatModifier, ovix_Loadable);
OVIX_REF(game_StatModifier__array, Object);
OVIX_REF(game_Sound, ovix_Loadable);

// Level definitions, touch areas and item buttons of the battle.
OVIX_REF(game_PictureNode, game_Behaviour);
OVIX_REF(game_PictureNode__array, Object);
OVIX_REF(game_HotspotList, java_lang_Object);
OVIX_REF(game_ItemSlot, java_lang_Object);
OVIX_REF(game_ItemSlot__array, Object);
OVIX_REF(game_ItemSlot__array__array, Object);

// The application and its save records.
OVIX_REF(game_App, ovix_Display);
OVIX_REF(game_RecordStore, java_lang_Object);
