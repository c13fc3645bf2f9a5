// Start-up of the engine foundation: hands its classes' static initialisers to the class
// registry. Call before initClassRegistry.
#pragma once

void registerEngineCoreClasses();
