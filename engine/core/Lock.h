// A monitor: one non-recursive mutex with one condition variable, over the platform's
// monitor natives.
#pragma once

#include "runtime/Object.h"
#include "engine/core/Forward.h"

struct MonitorBlock;

struct ovix_Lock : java_lang_Object {
  OVIX_CLASS(ovix_Lock, java_lang_Object)

  // Throws RuntimeException when the system cannot make the mutex or the condition.
  ovix_Lock();
  // Frees the block as dispose does, so a lock dropped without dispose does not leak it.
  ~ovix_Lock() override;

  void dispose() override { finalize(); }
  // The platform's release of the block; a second call does nothing.
  void finalize();

  MonitorBlock* monitor = nullptr;
};

// Holds a lock for one scope. Takes no count on the lock: other threads use it too.
class LockHold {
 public:
  explicit LockHold(ovix_Lock* lock);
  ~LockHold();
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;

 private:
  ovix_Lock* lock_;
};
