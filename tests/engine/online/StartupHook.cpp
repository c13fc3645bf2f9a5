// The engine foundation's, the networking library's and the online services' static
// initialisers run in every engine-online test program, over the platform's threads and
// network natives (random bytes among them).
#include "engine/core/EngineCore.h"
#include "engine/net/EngineNet.h"
#include "engine/online/EngineOnline.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_net(&registerEngineNetClasses);
ovix_test::StartupHook g_online(&registerEngineOnlineClasses);
ovix_test::StartupHook g_sockets(&ovix_platform::installLinuxNet);
}  // namespace
