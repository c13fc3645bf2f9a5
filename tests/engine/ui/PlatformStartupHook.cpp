// The toolkit's platform-hosted tests start the runtime with every library the program
// links, as the program does.
#include "platform/linux/Libraries.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_hook(&ovix_platform::registerLibraries);
}  // namespace
