// The static initialisers of the engine foundation, the graphics, text and toolkit
// libraries, and of the networking and online libraries the toolkit uses, run in every
// toolkit test program.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "engine/online/EngineOnline.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
ovix_test::StartupHook g_ui(&registerEngineUIClasses);
ovix_test::StartupHook g_net(&registerEngineNetClasses);
ovix_test::StartupHook g_online(&registerEngineOnlineClasses);
}  // namespace
