// Every engine-graphics test program runs on the Linux threads, files, GL and image
// decoders, with the static initialisers of the engine foundation and the graphics
// library. Call-level tests install the recording GL back end over it.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_files(&ovix_platform::installFilesBackend);
ovix_test::StartupHook g_backends(&ovix_platform::installGraphicsBackends);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
}  // namespace
