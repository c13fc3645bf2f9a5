// Start-up of the online services library: hands its classes' static initialisers to the
// class registry and fills the system facade's Game Center entry.
#pragma once

// Call before initClassRegistry.
void registerEngineOnlineClasses();
