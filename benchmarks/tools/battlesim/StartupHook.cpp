// The simulator's benchmarks start the runtime as the simulator does.
#include "benchmarks/support/BenchMain.h"
#include "tools/battlesim/SimLibraries.h"

namespace {
ovix_bench::StartupHook g_hook(&ovix_battlesim::registerLibraries);
}  // namespace
