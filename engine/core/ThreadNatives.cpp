// The thread and monitor natives. The system's threads and monitors are the back end's;
// what is the engine's is the record that keeps a running thread object alive and hands
// its end back to the main thread.
#include "engine/core/ThreadNatives.h"

#include <cerrno>
#include <string>

#include "engine/core/System.h"
#include "engine/core/ThreadBackend.h"
#include "runtime/Natives.h"

namespace {

void logFailure(const char* what, int code) {
  nativeLog(std::string(what) + " failed (error " + std::to_string(code) + ")");
}

}  // namespace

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
  const int rc = threadBackend().startThread(&threadMain, record);
  if (rc != 0) {
    // A record left attached would keep the thread object alive for good.
    thread->nativeThread.store(nullptr, std::memory_order_release);
    delete record;
    logFailure("thread start", rc);
  }
  return rc;
}

void threadMain(void* arg) {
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
}

void nativeYield() {}

jint nativeMonitorInit(ovix_Lock* lock) {
  int rc = 0;
  MonitorBlock* block = threadBackend().createMonitor(rc);
  if (!block) {
    logFailure("monitor initialisation", rc);
    return rc != 0 ? rc : ENOMEM;
  }
  lock->monitor = block;
  return 0;
}

void ovix_Lock::finalize() {
  if (!monitor) return;
  monitor->owner->destroyMonitor(monitor);
  monitor = nullptr;
}

jint nativeMonitorLock(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return lock->monitor->owner->lock(lock->monitor);
}

jint nativeMonitorUnlock(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return lock->monitor->owner->unlock(lock->monitor);
}

jint nativeMonitorWait(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return lock->monitor->owner->wait(lock->monitor);
}

jint nativeMonitorWaitFor(ovix_Lock* lock, jint millis) {
  if (!lock || !lock->monitor) return EINVAL;
  return lock->monitor->owner->waitFor(lock->monitor, millis);
}

jint nativeMonitorNotify(ovix_Lock* lock) {
  if (!lock || !lock->monitor) return EINVAL;
  return lock->monitor->owner->notify(lock->monitor);
}
