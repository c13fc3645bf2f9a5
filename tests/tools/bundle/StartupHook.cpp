// The engine's static initialisers run in the builder's round-trip tests,
// which read back through the engine's data reader, sprite sheets and fonts.
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/text/EngineText.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_graphics(&registerEngineGraphicsClasses);
ovix_test::StartupHook g_text(&registerEngineTextClasses);
}
