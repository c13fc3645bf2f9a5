#include "platform/linux/Libraries.h"

#include "game/core/GameCore.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/PlatformServices.h"

namespace ovix_platform {

void registerLibraries() {
  installLinuxBackends();
  registerGameCoreAndEngineClasses();
  installEngineServices();
}

}  // namespace ovix_platform
