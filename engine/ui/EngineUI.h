// Start-up of the user-interface toolkit: hands its classes' static initialisers to
// the class registry. Call before initClassRegistry.
#pragma once

void registerEngineUIClasses();
