// The engine foundation's and the networking library's static initialisers run in the
// HTTP benchmark, over the Linux thread back end, with the loopback guard on.
#include "benchmarks/support/BenchMain.h"
#include "engine/core/EngineCore.h"
#include "engine/net/EngineNet.h"
#include "platform/linux/net/NetGuard.h"
#include "platform/linux/threads/PosixThreads.h"

namespace {
void startGuard() { ovix_platform::setLoopbackOnly(true); }
ovix_bench::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_net(&registerEngineNetClasses);
ovix_bench::StartupHook g_guard(&startGuard);
}  // namespace
