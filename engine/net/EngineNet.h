// Start-up of the networking library: hands its classes' static initialisers to the
// class registry.
#pragma once

// Call before initClassRegistry.
void registerEngineNetClasses();
