// The static initialisers of the engine libraries and of the game core run in every
// game-core benchmark, over the Linux back ends (which read the demo bundle); each
// benchmark that draws scopes the null GL back end itself. The demo's game data holds
// front-end objects (the campaign map), which only the front-end's creator makes.
#include "benchmarks/support/BenchMain.h"
#include "game/core/GameCore.h"
#include "game/frontend/Frontend.h"
#include "platform/linux/LinuxBackends.h"

namespace {
// First: the thread back end serves the first lock the initialisers make.
ovix_bench::StartupHook g_backends(&ovix_platform::installLinuxBackends);
// The battle opens the toolkit's screens (hints, popups), so every engine library's.
ovix_bench::StartupHook g_classes(&registerGameCoreAndEngineClasses);
ovix_bench::StartupHook g_frontend(&registerGameFrontend);
}  // namespace
