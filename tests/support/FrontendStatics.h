// The front-end's and the toolkit's single screens, which a booted game keeps in statics
// with text and pictures made in its GL context: dropped when a game ends, so that the
// next game in the same process builds them anew, as a new process would.
#pragma once

#include "game/frontend/Forward.h"

namespace ovix_test {

// After the application has ended: every such static back to its start-up value, then
// what the game loaded from its bundle, while the context is still current.
void forgetFrontendScreens();

// Drops the multiplayer menu's set-up screens, which hold the menu as their parent once
// shown, so that a menu the caller replaces can go.
void forgetSetupScreens(const game_OnlineMenuScreen__ref& menu);

}  // namespace ovix_test
