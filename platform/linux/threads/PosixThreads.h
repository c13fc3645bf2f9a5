// The thread back end of Linux, written directly on pthreads: detached threads, and
// monitors of one mutex and one condition variable whose timed waits follow the
// monotonic clock. Every failure is the system's error code.
#pragma once

#include <pthread.h>

#include "engine/core/ThreadBackend.h"

namespace ovix_platform {

class PosixThreadBackend final : public ThreadBackend {
 public:
  int startThread(void (*entry)(void*), void* argument) override;
  MonitorBlock* createMonitor(int& error) override;
  void destroyMonitor(MonitorBlock* monitor) override;
  int lock(MonitorBlock* monitor) override;
  int unlock(MonitorBlock* monitor) override;
  int wait(MonitorBlock* monitor) override;
  int waitFor(MonitorBlock* monitor, int32_t millis) override;
  int notify(MonitorBlock* monitor) override;
};

// The process's one pthread back end.
PosixThreadBackend& posixThreadBackend();
// Installs it as the engine's thread back end; before the first lock is made.
void installThreadBackend();

// Test seam: the function that creates system threads (null restores pthread_create).
using ThreadCreateFn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
void setThreadCreateFunction(ThreadCreateFn create);

}  // namespace ovix_platform
