/*
 * Runs every start-up step in a fixed order: the Linux back ends first, then each library's class
 * registrations, then the engine services.
 */
#include "platform/linux/Libraries.h"

#include "game/core/GameCore.h"
#include "game/frontend/Frontend.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/PlatformServices.h"

namespace ovix_platform {

void registerLibraries() {
  installLinuxBackends();
  registerGameCoreAndEngineClasses();
  registerGameFrontend();
  installEngineServices();
}

}  // namespace ovix_platform
