// The static initialisers of the engine libraries and of the game core run in every
// game-core test program.
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "game/core/GameCore.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_audio(&registerEngineAudioClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
ovix_test::StartupHook g_game(&registerGameCoreClasses);
}  // namespace
