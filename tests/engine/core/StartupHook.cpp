// Every engine-core test program runs on the Linux threads and files, with the engine
// foundation's static initialisers.
#include "engine/core/EngineCore.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_files(&ovix_platform::installFilesBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
}  // namespace
