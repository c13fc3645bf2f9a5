/*
 * Tests the monitor natives on ovix_Lock. A worker thread and the test hand values back and forth
 * under lock, wait and notify. Other tests cover a timed wait that runs out, dispose leaving the
 * natives refusing, and a lock dropped without dispose. waitOn checks its condition again after
 * every wake, so a spurious or unrelated notify only costs another wait within the same deadline.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>

#include "engine/core/System.h"
#include "engine/core/ThreadNatives.h"
#include "tests/support/WaitFor.h"

namespace {

using ovix_test::kHangGuard;
using ovix_test::waitFor;
using Clock = std::chrono::steady_clock;

OVIX_REF(Body, ovix_Thread);
// Runs a given function as the thread body, so each test can write its worker inline.
struct Body : ovix_Thread {
  using ref = Body__ref;
  explicit Body(std::function<void()> b) : body(std::move(b)) {}
  void run() override { body(); }
  std::function<void()> body;
};

// Waits on the lock (held by the caller) until ready() holds or the deadline passes.
template <class Pred>
bool waitOn(ovix_Lock* lock, Pred ready, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!ready()) {
    // Works out what is left of the deadline on every round, so repeated wakes never stretch the
    // total wait past the timeout.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    nativeMonitorWaitFor(lock, static_cast<jint>(left.count()));
  }
  return true;
}

TEST(Lock, HandsValuesBackAndForthBetweenTwoThreads) {
  ovix_Lock__ref lock = make<ovix_Lock>();
  ovix_Lock* l = lock.get();
  int request = 0, reply = 0;  // guarded by the lock
  std::atomic<bool> workerTimedOut{false};
  Body__ref worker = make<Body>([&] {
    for (int round = 1; round <= 50; ++round) {
      nativeMonitorLock(l);
      // The worker waits for this round's request. On a timeout it records the failure and unlocks
      // before returning, so the main thread is not left blocked.
      if (!waitOn(l, [&] { return request == round; }, kHangGuard)) {
        workerTimedOut = true;
        nativeMonitorUnlock(l);
        return;
      }
      reply = request * 10;
      // Notifies before unlocking, because the main thread waits on the same monitor for this
      // reply.
      nativeMonitorNotify(l);
      nativeMonitorUnlock(l);
    }
  });
  ASSERT_EQ(nativeThreadStart(worker.get()), 0);
  for (int round = 1; round <= 50; ++round) {
    nativeMonitorLock(l);
    request = round;
    nativeMonitorNotify(l);
    // Waiting gives up the lock, which lets the worker take it and read request.
    bool answered = waitOn(l, [&] { return reply == round * 10; }, kHangGuard);
    nativeMonitorUnlock(l);
    ASSERT_TRUE(answered) << "round " << round;
  }
  EXPECT_FALSE(workerTimedOut);
  // The refCount falls back to 1, which is this test's own reference, only after posted work has
  // run, so every poll runs runPosted first.
  EXPECT_TRUE(waitFor([&] {
    ovix_System::runPosted();
    return worker->refCount == 1;
  }));
}

TEST(Lock, TimedWaitGivesUpAfterItsTime) {
  ovix_Lock__ref lock = make<ovix_Lock>();
  nativeMonitorLock(lock.get());
  auto start = Clock::now();
  jint rc = nativeMonitorWaitFor(lock.get(), 20);
  auto waited = Clock::now() - start;
  nativeMonitorUnlock(lock.get());
  EXPECT_EQ(rc, ETIMEDOUT);
  // At least the 20 ms asked for must have passed before ETIMEDOUT comes back.
  EXPECT_GE(waited, std::chrono::milliseconds(20));
}

TEST(Lock, DisposeTwiceFreesTheBlockOnceAndLeavesTheNativesRefusing) {
  ovix_Lock__ref lock = make<ovix_Lock>();
  ASSERT_NE(lock->monitor, nullptr);
  lock->dispose();
  EXPECT_EQ(lock->monitor, nullptr);
  // The second dispose finds no monitor and does nothing. After that, every native answers EINVAL.
  lock->dispose();
  EXPECT_EQ(nativeMonitorLock(lock.get()), EINVAL);
  EXPECT_EQ(nativeMonitorUnlock(lock.get()), EINVAL);
  EXPECT_EQ(nativeMonitorWait(lock.get()), EINVAL);
  EXPECT_EQ(nativeMonitorNotify(lock.get()), EINVAL);
}

// The leak check at exit fails this program if the block of a lock dropped without
// dispose is not freed.
TEST(Lock, LockDroppedWithoutDisposeFreesItsBlock) {
  for (int i = 0; i < 3; ++i) {
    ovix_Lock__ref lock = make<ovix_Lock>();
    EXPECT_EQ(nativeMonitorLock(lock.get()), 0);
    EXPECT_EQ(nativeMonitorUnlock(lock.get()), 0);
  }
}

}  // namespace
