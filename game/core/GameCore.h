// Start-up of the game core: hands its classes' static initialisers to the class
// registry. Call before initClassRegistry.
#pragma once

void registerGameCoreClasses();
