// The engine foundation's static initialisers run in every engine-core benchmark.
#include "benchmarks/support/BenchMain.h"
#include "engine/core/EngineCore.h"

namespace {
ovix_bench::StartupHook g_hook(&registerEngineCoreClasses);
}
