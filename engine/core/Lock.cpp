/*
 * Builds the monitor block when a lock is created, throwing if the natives fail. It frees the
 * block on destruction, and LockHold keeps the lock held for its own lifetime.
 */
#include "engine/core/Lock.h"

#include "engine/core/ThreadNatives.h"
#include "runtime/Exceptions.h"
#include "engine/core/Strings.h"

ovix_Lock::ovix_Lock() {
  if (nativeMonitorInit(this) != 0) throwNew<java_lang_RuntimeException>(strings::monitorInitFailed);
}

ovix_Lock::~ovix_Lock() { finalize(); }

LockHold::LockHold(ovix_Lock* lock) : lock_(lock) { nativeMonitorLock(lock_); }
LockHold::~LockHold() { nativeMonitorUnlock(lock_); }
