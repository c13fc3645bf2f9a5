// The engine's online service behind the game's record-4 hooks: made while the saved
// settings load, fed record 4, and asked to write it whenever the settings are saved.
#pragma once

// Fills the three online slots of game_Hooks::installed that are still empty. The
// program's start-up calls it; tests that want the service call it too.
void installOnlineServiceHooks();
