// The static initialisers of the engine libraries and of the game core run in every
// game-core benchmark.
#include "benchmarks/support/BenchMain.h"
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "game/core/GameCore.h"

namespace {
ovix_bench::StartupHook g_core(&registerEngineCoreClasses);
ovix_bench::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_bench::StartupHook g_audio(&registerEngineAudioClasses);
ovix_bench::StartupHook g_text(&registerEngineTextClasses);
ovix_bench::StartupHook g_game(&registerGameCoreClasses);
}  // namespace
