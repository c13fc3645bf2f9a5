// The static initialisers of the engine foundation and of the graphics library run in
// every engine-graphics test program.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
}  // namespace
