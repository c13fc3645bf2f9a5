// The front-end's tests start the runtime with every library the program links, as the
// program does: the front-end's hooks and creator are installed from the start.
#include "platform/linux/Libraries.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook(&ovix_platform::registerLibraries);
}  // namespace
