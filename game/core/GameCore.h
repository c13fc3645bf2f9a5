// Start-up of the game core: hands its classes' static initialisers to the class
// registry. Call before initClassRegistry.
#pragma once

void registerGameCoreClasses();

// The engine libraries' initialisers, in the order the program hands them over, then the
// game core's own: everything a program built on the game core registers.
void registerGameCoreAndEngineClasses();
