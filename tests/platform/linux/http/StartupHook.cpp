// The engine foundation's and the networking library's static initialisers run in the
// HTTP tests, over the Linux thread back end; each test installs the HTTP back end it
// uses.
#include "engine/core/EngineCore.h"
#include "engine/net/EngineNet.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_net(&registerEngineNetClasses);
}  // namespace
