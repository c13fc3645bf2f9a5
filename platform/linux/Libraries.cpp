#include "platform/linux/Libraries.h"

#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/core/RecordBackend.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "game/core/GameCore.h"
#include "platform/linux/PlatformServices.h"
#include "platform/linux/files/RecordFiles.h"
#include "platform/linux/net/LinuxNet.h"

namespace ovix_platform {

void registerLibraries() {
  setRecordBackend(&linuxRecordBackend());
  registerEngineCoreClasses();
  registerEngineGraphicsClasses();
  registerEngineAudioClasses();
  registerEngineTextClasses();
  registerEngineNetClasses();
  registerEngineUIClasses();
  registerGameCoreClasses();
  installEngineServices();
  installLinuxNet();
}

}  // namespace ovix_platform
