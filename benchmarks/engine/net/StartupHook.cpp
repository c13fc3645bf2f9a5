// The engine foundation's and the networking library's static initialisers run in every
// engine-net benchmark, over the Linux sockets, with the loopback guard on.
#include "benchmarks/support/BenchMain.h"
#include "engine/core/EngineCore.h"
#include "engine/net/EngineNet.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/net/NetGuard.h"

namespace {
void startNet() {
  ovix_platform::setLoopbackOnly(true);
  ovix_platform::installLinuxNet();
}
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_net(&registerEngineNetClasses);
ovix_bench::StartupHook g_sockets(&startNet);
}  // namespace
