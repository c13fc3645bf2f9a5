// Start-up of every library the program links, in one place for the program and the
// tests that boot the platform: each library's static initialisers handed to the class
// registry, the Linux back ends installed in the engine's seams, then the engine
// services the platform fills. A new library adds its register call here.
#pragma once

namespace ovix_platform {

// Once per process, before initClassRegistry: the thread back end must serve the first
// lock that an initialiser makes.
void registerLibraries();

}  // namespace ovix_platform
