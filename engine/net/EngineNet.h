// Start-up of the networking library: hands its classes' static initialisers to the
// class registry and fills the system facade's transaction factory.
#pragma once

// Call before initClassRegistry.
void registerEngineNetClasses();
