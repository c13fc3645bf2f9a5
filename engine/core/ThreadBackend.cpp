/*
 * Holds the thread back end in use in a slot that falls back to the null back end, and defines the
 * null back end's out-of-line operations.
 */
#include "engine/core/ThreadBackend.h"

#include <cerrno>

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<ThreadBackend, NullThreadBackend> g_threadSlot;
}  // namespace

ThreadBackend& threadBackend() { return g_threadSlot.get(); }
ThreadBackend* setThreadBackend(ThreadBackend* backend) { return g_threadSlot.install(backend); }

int NullThreadBackend::startThread(void (*)(void*), void*) { return ENOSYS; }

// Monitors are still made, owned by the null back end, so every lock call has a block to act on.
MonitorBlock* NullThreadBackend::createMonitor(int& error) {
  error = 0;
  return new MonitorBlock{this};
}

void NullThreadBackend::destroyMonitor(MonitorBlock* monitor) { delete monitor; }
int NullThreadBackend::wait(MonitorBlock*) { return EDEADLK; }
int NullThreadBackend::waitFor(MonitorBlock*, int32_t) { return ETIMEDOUT; }
