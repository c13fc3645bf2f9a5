// The toolkit's platform-hosted tests start the runtime with every library the program
// links and the engine services the program fills.
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "platform/linux/PlatformServices.h"
#include "tests/support/TestMain.h"

namespace {
void startPlatform() {
  registerEngineCoreClasses();
  registerEngineGraphicsClasses();
  registerEngineAudioClasses();
  registerEngineTextClasses();
  registerEngineUIClasses();
  ovix_platform::installEngineServices();
}
ovix_test::StartupHook g_hook(&startPlatform);
}  // namespace
