// Every engine-text test program runs on the Linux threads, files, GL, image decoders
// and platform fonts, with the static initialisers of the engine foundation, the
// graphics library and the text library.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "platform/linux/text/TextRenderer.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_files(&ovix_platform::installFilesBackend);
ovix_test::StartupHook g_graphicsBackends(&ovix_platform::installGraphicsBackends);
ovix_test::StartupHook g_textBackend(&ovix_platform::installTextBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
}  // namespace
