// The engine foundation's static initialisers run in the builder's round-trip tests,
// which read back through the engine's data reader.
#include "engine/core/EngineCore.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook(&registerEngineCoreClasses);
}
