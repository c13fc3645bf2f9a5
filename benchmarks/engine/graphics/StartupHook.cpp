// The static initialisers of the engine foundation and of the graphics library run in
// every graphics benchmark.
#include "benchmarks/support/BenchMain.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"

namespace {
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_graphics(&registerEngineGraphicsClasses);
}  // namespace
