/*
 * SIGINT and SIGTERM share one handler, which only sets an atomic flag that the run loop polls.
 */
#include "platform/linux/StopSignals.h"

#include <csignal>

namespace ovix_platform {

namespace {

std::atomic<bool> g_stopSignalled{false};

extern "C" void onStopSignal(int) { g_stopSignalled.store(true); }

}  // namespace

const std::atomic<bool>* installStopSignals() {
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  return &g_stopSignalled;
}

}  // namespace ovix_platform
