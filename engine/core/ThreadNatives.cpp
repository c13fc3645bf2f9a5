// The thread and monitor natives of the Linux platform layer. They live in the engine
// foundation because the platform library depends on the engine, not the reverse.
#include "engine/core/ThreadNatives.h"

#include <cerrno>
#include <ctime>
#include <string>

#include "engine/core/System.h"
#include "runtime/Natives.h"

namespace {

ThreadCreateFn g_createThread = &pthread_create;

void logFailure(const char* what, int code) {
  nativeLog(std::string(what) + " failed (error " + std::to_string(code) + ")");
}

}  // namespace

void setThreadCreateFunction(ThreadCreateFn create) {
  g_createThread = create ? create : &pthread_create;
}

jint nativeThreadStart(ovix_Thread* thread) {
  if (!thread) return EINVAL;
  if (thread->nativeThread.load(std::memory_order_acquire)) {
    logFailure("thread start (already running)", EBUSY);
    return EBUSY;
  }
  auto* record = new ThreadRecord;
  record->thread = ovix_Thread__ref(thread);
  // Set before the start: a body that returns at once clears it, and must not find it
  // set again afterwards.
  record->running.store(1, std::memory_order_release);
  thread->nativeThread.store(record, std::memory_order_release);

  pthread_attr_t attr;
  int rc = pthread_attr_init(&attr);
  if (rc == 0) {
    rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (rc == 0) rc = g_createThread(&record->handle, &attr, &threadMain, record);
    pthread_attr_destroy(&attr);
  }
  if (rc != 0) {
    // A record left attached would keep the thread object alive for good.
    thread->nativeThread.store(nullptr, std::memory_order_release);
    delete record;
    logFailure("thread start", rc);
  }
  return rc;
}

void* threadMain(void* arg) {
  auto* record = static_cast<ThreadRecord*>(arg);
  ovix_Thread* thread = record->thread.get();
  try {
    thread->run();
  } catch (...) {
    nativeLog(std::string_view("an exception ended a thread's run"));
  }
  thread->nativeThread.store(nullptr, std::memory_order_release);
  record->running.store(0, std::memory_order_release);
  // The record's count on the thread object belongs to the main thread's counting, so
  // the main thread drops it.
  ovix_System::postAction([record] { delete record; });
  return nullptr;
}

void nativeYield() {}

jint nativeMonitorInit(ovix_Lock* lock) {
  auto* block = new MonitorBlock;
  int rc = pthread_mutex_init(&block->mutex, nullptr);
  if (rc != 0) {
    delete block;
    logFailure("monitor mutex initialisation", rc);
    return rc;
  }
  pthread_condattr_t attr;
  rc = pthread_condattr_init(&attr);
  if (rc == 0) {
    // Timed waits measure from the monotonic clock so that a change of wall time
    // neither shortens nor stretches them.
    rc = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    if (rc == 0) rc = pthread_cond_init(&block->condition, &attr);
    pthread_condattr_destroy(&attr);
  }
  if (rc != 0) {
    pthread_mutex_destroy(&block->mutex);
    delete block;
    logFailure("monitor condition initialisation", rc);
    return rc;
  }
  lock->monitor = block;
  return 0;
}

void ovix_Lock::finalize() {
  if (!monitor) return;
  pthread_cond_destroy(&monitor->condition);
  pthread_mutex_destroy(&monitor->mutex);
  delete monitor;
  monitor = nullptr;
}

jint nativeMonitorLock(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return pthread_mutex_lock(&lock->monitor->mutex);
}

jint nativeMonitorUnlock(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return pthread_mutex_unlock(&lock->monitor->mutex);
}

jint nativeMonitorWait(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return pthread_cond_wait(&lock->monitor->condition, &lock->monitor->mutex);
}

jint nativeMonitorWaitFor(ovix_Lock* lock, jint millis) {
  if (!lock || !lock->monitor) return EINVAL;
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  int64_t ms = millis > 0 ? millis : 0;
  int64_t nanos = deadline.tv_nsec + (ms % 1000) * 1000000;
  deadline.tv_sec += static_cast<time_t>(ms / 1000 + nanos / 1000000000);
  deadline.tv_nsec = static_cast<long>(nanos % 1000000000);
  return pthread_cond_timedwait(&lock->monitor->condition, &lock->monitor->mutex, &deadline);
}

jint nativeMonitorNotify(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return pthread_cond_signal(&lock->monitor->condition);
}
