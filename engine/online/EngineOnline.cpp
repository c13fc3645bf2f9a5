#include "engine/online/EngineOnline.h"

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"

namespace {

ovix_GameCenter__ref gameCenter() { return ovix_GameCenter::getInstance(); }

}  // namespace

// No class of this library has an initialiser that does work yet; one that does is
// handed to the registry here, as the other libraries do.
void registerEngineOnlineClasses() { ovix_System::services().gameCenter.install(&gameCenter); }
