// The simulator's tests start the runtime as the simulator does: Linux threads and files,
// every other back end null.
#include "tests/support/TestMain.h"
#include "tools/battlesim/SimLibraries.h"

namespace {
ovix_test::StartupHook g_hook(&ovix_battlesim::registerLibraries);
}  // namespace
