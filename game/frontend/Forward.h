// Reference types of the front-end's classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/ui/Forward.h"
#include "game/core/Forward.h"
#include "runtime/Array.h"

// The menu skin, and the menus.
OVIX_REF(game_MenuSkin, ovix_UITheme);
OVIX_REF(game_MainMenuScreen, ovix_UIScreen);
OVIX_REF(game_PlayMenuScreen, ovix_UIScreen);
OVIX_REF(game_SettingsScreen, ovix_UIScreen);
OVIX_REF(game_LinkPageScreen, ovix_UIScreen);
OVIX_REF(game_UpgradeScreen, ovix_UIScreen);
OVIX_REF(game_UpgradeRow, ovix_Panel);
OVIX_ARRAY_REF(game_UpgradeRow);
OVIX_REF(game_UnlockListScreen, ovix_UIScreen);

// The multiplayer menu and the battle set-up screens.
OVIX_REF(game_OnlineMenuScreen, ovix_UIScreen);
OVIX_REF(game_CustomBattleScreen, ovix_UIScreen);
OVIX_REF(game_NetBattleScreen, ovix_UIScreen);

// The versus screen and its statistics panel.
OVIX_REF(game_VersusScreen, ovix_Displayable);
OVIX_REF(game_StatsPanel, ovix_Loadable);
OVIX_REF(game_StatsRow, java_lang_Object);
OVIX_REF(game_StatsRow__array, Object);

// The campaign map, and the arrays of its levels, labels and label texts.
OVIX_REF(game_CampaignScreen, ovix_Displayable);
OVIX_REF(game_TaggedTextNode__array, Object);
OVIX_REF(game_TaggedNode__array, Object);
OVIX_REF(ovix_TextSprite__array, Object);

// The panels of the map: the selected level's info box, the result and notice overlays.
OVIX_REF(game_InfoBox, ovix_Loadable);
OVIX_REF(game_ResultPanel, ovix_Loadable);
OVIX_REF(game_NoticePanel, ovix_Loadable);
