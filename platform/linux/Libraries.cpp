#include "platform/linux/Libraries.h"

#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "game/core/GameCore.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/PlatformServices.h"

namespace ovix_platform {

void registerLibraries() {
  installLinuxBackends();
  registerEngineCoreClasses();
  registerEngineGraphicsClasses();
  registerEngineAudioClasses();
  registerEngineTextClasses();
  registerEngineNetClasses();
  registerEngineUIClasses();
  registerGameCoreClasses();
  installEngineServices();
}

}  // namespace ovix_platform
