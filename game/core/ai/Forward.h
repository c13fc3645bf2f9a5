// Reference types of the computer player's classes, for headers that only hold or pass
// references. The decision's own reference type stands with the battle's, which holds it.
#pragma once

#include "engine/core/Forward.h"
#include "game/core/battle/Forward.h"

OVIX_REF(game_Condition, ovix_Loadable);
OVIX_REF(game_Condition__array, Object);
OVIX_REF(game_LogicCondition, game_Condition);
OVIX_REF(game_ConstCondition, game_Condition);
OVIX_REF(game_UnitCondition, game_Condition);
OVIX_REF(game_UnitSetCondition, game_UnitCondition);
OVIX_REF(game_AggregateCondition, game_Condition);
OVIX_REF(game_Rule, ovix_Loadable);
OVIX_REF(game_Rule__array, Object);
OVIX_REF(java_lang_Object__array__array, Object);
