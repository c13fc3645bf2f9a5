// Reference types of the front-end's classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/ui/Forward.h"
#include "game/core/Forward.h"

// The menu skin, and the menus.
OVIX_REF(game_MenuSkin, ovix_UITheme);
OVIX_REF(game_MainMenuScreen, ovix_UIScreen);
OVIX_REF(game_PlayMenuScreen, ovix_UIScreen);
