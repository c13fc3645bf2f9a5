// Start-up of the networking library: hands its classes' static initialisers to the
// class registry, and its two session kinds and transaction factory to the system facade.
#pragma once

// Call before initClassRegistry.
void registerEngineNetClasses();
