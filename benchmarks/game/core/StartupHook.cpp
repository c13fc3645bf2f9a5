// The static initialisers of the engine libraries and of the game core run in every
// game-core benchmark, over the Linux back ends (which read the demo bundle); each
// benchmark that draws scopes the null GL back end itself.
#include "benchmarks/support/BenchMain.h"
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "game/core/GameCore.h"
#include "platform/linux/LinuxBackends.h"

namespace {
// First: the thread back end serves the first lock the initialisers make.
ovix_bench::StartupHook g_backends(&ovix_platform::installLinuxBackends);
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_bench::StartupHook g_audio(&registerEngineAudioClasses);
ovix_bench::StartupHook g_text(&registerEngineTextClasses);
ovix_bench::StartupHook g_game(&registerGameCoreClasses);
}  // namespace
