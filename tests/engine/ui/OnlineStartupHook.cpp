// The online screens' test program starts the engine's libraries the toolkit and the
// online service use, over the platform's threads.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "engine/online/EngineOnline.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
ovix_test::StartupHook g_ui(&registerEngineUIClasses);
ovix_test::StartupHook g_net(&registerEngineNetClasses);
ovix_test::StartupHook g_online(&registerEngineOnlineClasses);
}  // namespace
