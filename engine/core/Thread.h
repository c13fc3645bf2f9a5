// A thread object whose body is its own run or the run of a target object. Started by
// nativeThreadStart; there is no join or stop: the thread ends when its run returns.
#pragma once

#include <atomic>

#include "engine/core/Object.h"

struct ThreadRecord;

struct ovix_Thread : java_lang_Object {
  OVIX_CLASS(ovix_Thread, java_lang_Object)

  ovix_Thread() = default;
  explicit ovix_Thread(const ovix_Object__ref& target) : target(target) {}

  // Runs on the new thread; calls the target's run when there is a target.
  virtual void run();

  // Main thread: true from a successful start until the body has returned.
  bool isRunning() const noexcept;

  // The platform's record while the thread runs; cleared by the thread as it ends.
  std::atomic<ThreadRecord*> nativeThread{nullptr};
  ovix_Object__ref target;
};
