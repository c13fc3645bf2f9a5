// The natives beneath ovix_Thread and ovix_Lock over the thread back end in use
// (ThreadBackend.h): detached threads that hand their end back to the main thread, and
// monitors of one mutex and one condition variable. Failures return the system's error
// code and are reported in the log.
#pragma once

#include <atomic>

#include "engine/core/Lock.h"
#include "engine/core/Thread.h"

// One per started thread: the running flag and the count on the thread object that
// keeps it alive while it runs. Made and destroyed on the main thread.
struct ThreadRecord {
  std::atomic<int> running{0};
  ovix_Thread__ref thread;
};

// Main thread. Starts a detached thread running the object's run; 0 on success, else
// the system's error code (the thread is then left unstarted and may be started again).
jint nativeThreadStart(ovix_Thread* thread);
// The body of every started thread.
void threadMain(void* record);
// Does nothing: the system schedules its threads itself.
void nativeYield();

// 0 on success; on failure the lock is left without a block and the code is returned.
jint nativeMonitorInit(ovix_Lock* lock);
jint nativeMonitorLock(ovix_Lock* lock);
jint nativeMonitorUnlock(ovix_Lock* lock);
// With the mutex held: releases it, waits for a notification, re-acquires it. Callers
// re-test their condition after waking.
jint nativeMonitorWait(ovix_Lock* lock);
// As nativeMonitorWait, giving up after `millis` ms with ETIMEDOUT; for waits that must
// stay bounded in time.
jint nativeMonitorWaitFor(ovix_Lock* lock, jint millis);
// Wakes one waiting thread.
jint nativeMonitorNotify(ovix_Lock* lock);
