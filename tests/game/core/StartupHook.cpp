// The game core's tests start the runtime with every library the program links, and the
// engine services it fills (the GL set-up of the headless host, the Linux record back
// end), as the program does; then they empty the hooks, so that the core's own defaults
// answer (the tests that need a slot fill it).
#include "game/core/Hooks.h"
#include "platform/linux/Libraries.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook([] {
  ovix_platform::registerLibraries();
  game_Hooks::clear();
});
}  // namespace
