// The engine foundation's, graphics' and the networking library's static initialisers
// run in every engine-net test program, and the network slots and the threads hold the
// Linux back ends: the tests use real sockets on loopback and the resolver's threads.
// Pictures go to the product's null GL back end.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_net(&registerEngineNetClasses);
ovix_test::StartupHook g_sockets(&ovix_platform::installLinuxNet);
}  // namespace
