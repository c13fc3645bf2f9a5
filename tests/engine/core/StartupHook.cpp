// The engine foundation's static initialisers run in every engine-core test program.
#include "engine/core/EngineCore.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook(&registerEngineCoreClasses);
}
