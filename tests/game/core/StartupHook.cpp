// The game core's tests start the runtime with every library the program links, and the
// engine services it fills (the GL set-up of the headless host, the Linux record back
// end), as the program does.
#include "platform/linux/Libraries.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook(&ovix_platform::registerLibraries);
}  // namespace
