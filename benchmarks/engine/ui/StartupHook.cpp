// The static initialisers of the engine foundation, the graphics, text and toolkit
// libraries run in every toolkit benchmark.
#include "benchmarks/support/BenchMain.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"

namespace {
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_bench::StartupHook g_text(&registerEngineTextClasses);
ovix_bench::StartupHook g_ui(&registerEngineUIClasses);
}  // namespace
