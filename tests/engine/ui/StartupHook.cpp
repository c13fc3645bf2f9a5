// The static initialisers of the engine foundation, the graphics, text and toolkit
// libraries run in every toolkit test program.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
ovix_test::StartupHook g_ui(&registerEngineUIClasses);
}  // namespace
