// The static initialisers of the engine libraries and of the game core run in every
// game-core test program, with the engine services the platform fills (the GL set-up
// of the headless host), and its record files live on the Linux record back end.
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/core/RecordBackend.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"
#include "game/core/GameCore.h"
#include "platform/linux/files/RecordFiles.h"
#include "platform/linux/PlatformServices.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_audio(&registerEngineAudioClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
ovix_test::StartupHook g_ui(&registerEngineUIClasses);
ovix_test::StartupHook g_game(&registerGameCoreClasses);
ovix_test::StartupHook g_records([] { setRecordBackend(&ovix_platform::linuxRecordBackend()); });
ovix_test::StartupHook g_services(&ovix_platform::installEngineServices);
}  // namespace
