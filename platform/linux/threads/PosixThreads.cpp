/*
 * Implements the engine's thread seam on pthreads. startThread hands its entry and argument to a
 * detached thread through a heap record. Each monitor is one heap block holding a mutex and a
 * condition variable, freed by destroyMonitor. Callers lock the monitor around wait and waitFor,
 * as pthread condition waits require. Threads are created through a replaceable function pointer,
 * so tests can make creation fail.
 */
#include "platform/linux/threads/PosixThreads.h"

#include <cerrno>
#include <ctime>
#include <new>

namespace ovix_platform {
namespace {

struct PosixMonitor : MonitorBlock {
  pthread_mutex_t mutex;
  pthread_cond_t condition;
};

// What a started thread runs, handed over through pthread_create's one pointer.
struct Start {
  void (*entry)(void*);
  void* argument;
};

ThreadCreateFn g_createThread = &pthread_create;

// Valid only for blocks returned by createMonitor.
PosixMonitor* posix(MonitorBlock* monitor) { return static_cast<PosixMonitor*>(monitor); }

void* runStart(void* arg) {
  // The record is copied and freed before entry runs, so an entry that never returns holds no
  // allocation.
  Start start = *static_cast<Start*>(arg);
  delete static_cast<Start*>(arg);
  start.entry(start.argument);
  return nullptr;
}

}  // namespace

void setThreadCreateFunction(ThreadCreateFn create) {
  g_createThread = create ? create : &pthread_create;
}

int PosixThreadBackend::startThread(void (*entry)(void*), void* argument) {
  auto* start = new (std::nothrow) Start{entry, argument};
  if (!start) return ENOMEM;
  pthread_attr_t attr;
  int rc = pthread_attr_init(&attr);
  if (rc == 0) {
    rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t handle;
    // Once creation succeeds, the new thread owns `start`. The handle is not kept because the
    // thread is detached and never joined.
    if (rc == 0) rc = g_createThread(&handle, &attr, &runStart, start);
    pthread_attr_destroy(&attr);
  }
  // On any failure, attribute or creation alike, the record is freed here and the error code is
  // returned.
  if (rc != 0) delete start;
  return rc;
}

MonitorBlock* PosixThreadBackend::createMonitor(int& error) {
  auto* block = new PosixMonitor;
  // Set before any step can fail, so every block handed out names its back end.
  block->owner = this;
  error = pthread_mutex_init(&block->mutex, nullptr);
  if (error != 0) {
    delete block;
    return nullptr;
  }
  pthread_condattr_t attr;
  error = pthread_condattr_init(&attr);
  if (error == 0) {
    // Timed waits measure from the monotonic clock so that a change of wall time
    // neither shortens nor stretches them.
    error = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    if (error == 0) error = pthread_cond_init(&block->condition, &attr);
    pthread_condattr_destroy(&attr);
  }
  if (error != 0) {
    // The mutex is already initialised at this point, so it is destroyed before the block is
    // freed.
    pthread_mutex_destroy(&block->mutex);
    delete block;
    return nullptr;
  }
  return block;
}

void PosixThreadBackend::destroyMonitor(MonitorBlock* monitor) {
  PosixMonitor* m = posix(monitor);
  pthread_cond_destroy(&m->condition);
  pthread_mutex_destroy(&m->mutex);
  delete m;
}

int PosixThreadBackend::lock(MonitorBlock* monitor) {
  return pthread_mutex_lock(&posix(monitor)->mutex);
}

int PosixThreadBackend::unlock(MonitorBlock* monitor) {
  return pthread_mutex_unlock(&posix(monitor)->mutex);
}

int PosixThreadBackend::wait(MonitorBlock* monitor) {
  PosixMonitor* m = posix(monitor);
  return pthread_cond_wait(&m->condition, &m->mutex);
}

int PosixThreadBackend::waitFor(MonitorBlock* monitor, int32_t millis) {
  PosixMonitor* m = posix(monitor);
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  // Negative timeouts wait for zero time. For example, tv_nsec 900000000 with millis 1500 gives
  // nanos 1400000000, so tv_sec grows by 1 + 1 and tv_nsec becomes 400000000, which stays below
  // one second.
  int64_t ms = millis > 0 ? millis : 0;
  int64_t nanos = deadline.tv_nsec + (ms % 1000) * 1000000;
  deadline.tv_sec += static_cast<time_t>(ms / 1000 + nanos / 1000000000);
  deadline.tv_nsec = static_cast<long>(nanos % 1000000000);
  // Returns ETIMEDOUT when the deadline passes without a signal.
  return pthread_cond_timedwait(&m->condition, &m->mutex, &deadline);
}

int PosixThreadBackend::notify(MonitorBlock* monitor) {
  // Signals rather than broadcasts, so not every waiter is woken.
  return pthread_cond_signal(&posix(monitor)->condition);
}

PosixThreadBackend& posixThreadBackend() {
  // Allocated once and never freed, so it outlives every thread that uses it.
  static PosixThreadBackend* backend = new PosixThreadBackend();  // kept for the process
  return *backend;
}

void installThreadBackend() { setThreadBackend(&posixThreadBackend()); }

}  // namespace ovix_platform
