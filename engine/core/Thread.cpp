#include "engine/core/Thread.h"

#include "engine/core/ThreadNatives.h"

void ovix_Thread::run() {
  // Only the pointer is read: a count taken here would race with the main thread.
  if (ovix_Object* body = target.get()) body->run();
}

bool ovix_Thread::isRunning() const noexcept {
  ThreadRecord* record = nativeThread.load(std::memory_order_acquire);
  return record && record->running.load(std::memory_order_acquire) != 0;
}
