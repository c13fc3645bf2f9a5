// Reference types of the battle and its objects, for headers that only hold or pass
// references.
#pragma once

#include "engine/core/Forward.h"
#include "engine/ui/Forward.h"

OVIX_REF(game_Behaviour, ovix_Loadable);
OVIX_REF(game_Behaviour__array, Object);

// The battle screen, its panels, menus and the machine it drives.
OVIX_REF(game_BattleScreen, ovix_Displayable);
OVIX_REF(game_BattleMenuScreen, ovix_UIScreen);
OVIX_REF(game_PauseScreen, ovix_DialogScreen);
OVIX_REF(game_SlotMachine, java_lang_Object);
OVIX_REF(game_Reel, java_lang_Object);
OVIX_REF(game_Reel__array, Object);
OVIX_REF(game_RewardLine, ovix_Loadable);
OVIX_REF(game_RewardLine__array, Object);
OVIX_REF(game_InfoLinesPanel, java_lang_Object);
OVIX_REF(game_BattleEndBanner, java_lang_Object);

// Board layouts and their positions.
OVIX_REF(game_BattleLayout, ovix_Loadable);
OVIX_REF(game_BattleLayout__array, Object);
OVIX_REF(game_LayoutPosition, ovix_Loadable);
OVIX_REF(game_LayoutPosition__array, Object);

// Floating texts and the avatars.
OVIX_REF(game_FloatingText, game_Behaviour);
OVIX_REF(game_FloatingText__array, Object);
OVIX_REF(game_AnimState, ovix_Loadable);
OVIX_REF(game_AnimState__array, Object);
OVIX_REF(game_AnimStateSet, ovix_Loadable);
OVIX_REF(game_AnimStateBehaviour, game_Behaviour);
OVIX_REF(game_AnimStateBehaviour__array, Object);
OVIX_REF(game_AvatarStateScreen, ovix_Displayable);

// Units, projectiles, effects and the strike, the computer player (game/core/ai) and the
// units' depth order.
OVIX_REF(game_Unit, game_Behaviour);
OVIX_REF(game_Projectile, game_Behaviour);
OVIX_REF(game_Effect, game_Behaviour);
OVIX_REF(game_StrikeEffect, game_Behaviour);
OVIX_REF(game_AiDecision, ovix_Loadable);
OVIX_REF(game_DepthComparator, ovix_Object);
OVIX_REF(game_MatchSetup, java_lang_Object);
