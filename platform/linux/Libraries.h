// Start-up of every library the program links, in one place for the program and the
// tests that boot the platform: each library's static initialisers handed to the class
// registry, then the engine services and back ends the platform fills. A new library adds its
// register call here.
#pragma once

namespace ovix_platform {

// Once per process, before initClassRegistry.
void registerLibraries();

}  // namespace ovix_platform
