// Every library the program links registers as the program's start-up does: the Linux
// back ends, the classes of the engine, the game core and the front-end, and the engine
// services the platform fills (the game as the application).
#include "benchmarks/support/BenchMain.h"
#include "platform/linux/Libraries.h"

namespace {
ovix_bench::StartupHook g_libraries(&ovix_platform::registerLibraries);
}  // namespace
