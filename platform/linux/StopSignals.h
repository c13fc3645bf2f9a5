// The program's stop signals: SIGINT and SIGTERM only ask the run loop to end, so that
// the view is destroyed as at a normal exit and the game saves what it keeps.
#pragma once

#include <atomic>

namespace ovix_platform {

// Installs the handlers; returns the flag they set, false until a stop signal arrives.
const std::atomic<bool>* installStopSignals();

}  // namespace ovix_platform
