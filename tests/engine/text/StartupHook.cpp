// The static initialisers of the engine foundation, the graphics library and the text
// library run in every engine-text test program.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
}  // namespace
