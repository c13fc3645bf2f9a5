// The seam beneath the thread and monitor natives (ThreadNatives.h): system threads and
// monitors of one mutex and one condition variable. The platform installs its back end
// at start-up, before the class initialisers make the first lock; the null back end
// starts no thread, so its monitors never see a second thread and do nothing.
//
// Every operation returns 0 or the system's error code.
#pragma once

#include <cstdint>

class ThreadBackend;

// A monitor as a back end made it: each back end extends it with its own mutex and
// condition. It remembers its back end, so a monitor made before another back end was
// installed is still served by the one that made it.
struct MonitorBlock {
  ThreadBackend* owner = nullptr;
};

class ThreadBackend {
 public:
  virtual ~ThreadBackend() = default;

  // Starts a detached system thread that runs entry(argument) and ends when it returns.
  // On failure entry is never called.
  virtual int startThread(void (*entry)(void*), void* argument) = 0;

  // A new monitor whose owner is this back end, or null with the code in `error`.
  virtual MonitorBlock* createMonitor(int& error) = 0;
  // Frees a monitor of this back end; nobody holds or waits on it.
  virtual void destroyMonitor(MonitorBlock* monitor) = 0;
  virtual int lock(MonitorBlock* monitor) = 0;
  virtual int unlock(MonitorBlock* monitor) = 0;
  // With the mutex held: releases it, waits for a notification, takes it again.
  virtual int wait(MonitorBlock* monitor) = 0;
  // As wait, giving up with ETIMEDOUT after `millis` ms of a clock that wall-time
  // changes do not move.
  virtual int waitFor(MonitorBlock* monitor, int32_t millis) = 0;
  // Wakes one waiting thread.
  virtual int notify(MonitorBlock* monitor) = 0;
};

// No threads: a start fails with ENOSYS; monitors are made and locked without effect, a
// wait returns at once (EDEADLK: nothing could ever notify it) and a timed wait times out.
class NullThreadBackend final : public ThreadBackend {
 public:
  int startThread(void (*entry)(void*), void* argument) override;
  MonitorBlock* createMonitor(int& error) override;
  void destroyMonitor(MonitorBlock* monitor) override;
  int lock(MonitorBlock*) override { return 0; }
  int unlock(MonitorBlock*) override { return 0; }
  int wait(MonitorBlock* monitor) override;
  int waitFor(MonitorBlock* monitor, int32_t millis) override;
  int notify(MonitorBlock*) override { return 0; }
};

// The back end in use.
ThreadBackend& threadBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
ThreadBackend* setThreadBackend(ThreadBackend* backend);
