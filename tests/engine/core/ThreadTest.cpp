/*
 * Tests the native thread start. `nativeThreadStart` runs a thread object's `run` on another
 * thread, and the object reads as running while `run` executes. When `run` ends, the running flag
 * and `nativeThread` are cleared and the end is posted to the main thread. The start also holds a
 * reference count on the object until that end, and `ovix_System::runPosted` on the main thread
 * drops it. `Worker` wraps a callable and can record where it was destroyed, `Job` records where
 * it ran, and `FailingStarts` wraps the current back end so that starts can be made to fail. The
 * tests poll with `waitFor` and pump posted work with `runPosted`.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>

#include "engine/core/System.h"
#include "engine/core/ThreadBackend.h"
#include "engine/core/ThreadNatives.h"
#include "runtime/Exceptions.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/WaitFor.h"

namespace {

using ovix_test::waitFor;

OVIX_REF(Worker, ovix_Thread);
struct Worker : ovix_Thread {
  using ref = Worker__ref;
  // When `destroyedOnMain` is null, destruction records nothing.
  explicit Worker(std::function<void()> b, bool* destroyedOnMain = nullptr)
      : body(std::move(b)), destroyedOnMain(destroyedOnMain) {}
  ~Worker() override {
    // Set from the destructor so the test can see on which thread the last count was dropped.
    if (destroyedOnMain) *destroyedOnMain = ovix_System::isMainThread();
  }
  // Whatever `body` throws leaves `run` this way, and the test at 135 relies on the thread still
  // ending cleanly.
  void run() override { body(); }
  std::function<void()> body;
  bool* destroyedOnMain;
};

OVIX_REF(Job, ovix_Object);
struct Job : ovix_Object {
  using ref = Job__ref;
  void run() override {
    onMain = ovix_System::isMainThread();
    ran = true;
  }
  // Atomic because the started thread writes these fields while the main thread reads them.
  std::atomic<bool> ran{false};
  // Starts true, so a false reading can only come from `run` on another thread.
  std::atomic<bool> onMain{true};
};

// The back end in use, but for starts, which fail with `failure` while it is not 0.
struct FailingStarts final : ThreadBackend {
  explicit FailingStarts(ThreadBackend& inner) : inner(inner) {}
  int startThread(void (*entry)(void*), void* argument) override {
    // A nonzero `failure` is returned without reaching `inner`. Zero passes the start through, so
    // the same object can later start for real.
    return failure != 0 ? failure : inner.startThread(entry, argument);
  }
  MonitorBlock* createMonitor(int& error) override { return inner.createMonitor(error); }
  void destroyMonitor(MonitorBlock* m) override { inner.destroyMonitor(m); }
  int lock(MonitorBlock* m) override { return inner.lock(m); }
  int unlock(MonitorBlock* m) override { return inner.unlock(m); }
  int wait(MonitorBlock* m) override { return inner.wait(m); }
  int waitFor(MonitorBlock* m, int32_t millis) override { return inner.waitFor(m, millis); }
  int notify(MonitorBlock* m) override { return inner.notify(m); }
  ThreadBackend& inner;
  // EAGAIN by default, which is the value the failed-start test expects back.
  int failure = EAGAIN;
};

struct ThreadTest : testing::Test {
  // Drains work posted by earlier tests, so a `pendingCount` above zero can only come from this
  // test's own thread.
  void SetUp() override { ovix_System::runPosted(); }
  // Runs frames until the object is down to `count` references.
  static bool runFramesUntilCount(const Object__ref& r, uint32_t count) {
    // Each poll runs the posted ends first and then reads the count. An expected count of 1 means
    // only the test's own reference is left.
    return waitFor([&] {
      ovix_System::runPosted();
      return r.object->refCount == count;
    });
  }
};

TEST_F(ThreadTest, ThreadWithoutTargetEndsAtOnceAndReadsNotRunning) {
  // Made without a target, so `run` has nothing to do and the thread ends at once.
  ovix_Thread__ref thread = make<ovix_Thread>();
  ASSERT_EQ(nativeThreadStart(thread.get()), 0);
  // The end is posted only after the flag was cleared, so it cannot read as running then.
  ASSERT_TRUE(waitFor([] { return ovix_System::pendingCount.load() > 0; }));
  EXPECT_FALSE(thread->isRunning());
  EXPECT_EQ(thread->nativeThread.load(), nullptr);
  EXPECT_TRUE(runFramesUntilCount(thread, 1));
}

TEST_F(ThreadTest, TargetRunsOnAnotherThreadWhileTheFlagReadsRunning) {
  Job__ref job = make<Job>();
  std::atomic<bool> release{false};
  std::atomic<bool> started{false};
  // The body blocks until `release`, so `isRunning` can be checked while the run is still in
  // progress.
  Worker__ref worker = make<Worker>([&] {
    started = true;
    waitFor([&] { return release.load(); });
  });
  // Made with `job` as its target, so the thread's `run` reaches `Job::run` on the new thread.
  ovix_Thread__ref thread = make<ovix_Thread>(job);
  ASSERT_EQ(nativeThreadStart(worker.get()), 0);
  ASSERT_TRUE(waitFor([&] { return started.load(); }));
  EXPECT_TRUE(worker->isRunning());
  release = true;

  ASSERT_EQ(nativeThreadStart(thread.get()), 0);
  ASSERT_TRUE(waitFor([&] { return job->ran.load(); }));
  EXPECT_FALSE(job->onMain);
  EXPECT_TRUE(runFramesUntilCount(thread, 1));
  // The worker's end is posted too, and its count returns to 1 only after a frame runs that end.
  EXPECT_TRUE(runFramesUntilCount(worker, 1));
  EXPECT_FALSE(worker->isRunning());
}

// The worker never counts its own thread object down: the main thread does, at the
// frame after the end, and so the last count can drop only there.
TEST_F(ThreadTest, TheLastCountOnTheThreadObjectIsDroppedOnTheMainThread) {
  bool destroyedOnMain = false;
  std::atomic<bool> done{false};
  Worker__ref worker = make<Worker>([&] { done = true; }, &destroyedOnMain);
  // A raw pointer is kept for the start, because the reference is cleared below.
  Worker* raw = worker.get();
  ASSERT_EQ(nativeThreadStart(raw), 0);
  worker = nullptr;  // from here the record holds the only count
  // Both the finished body and the posted end are needed before running the frame. Otherwise the
  // last count might not yet be waiting on the main thread.
  ASSERT_TRUE(waitFor([&] { return done.load() && ovix_System::pendingCount.load() > 0; }));
  ovix_System::runPosted();
  EXPECT_TRUE(destroyedOnMain);
}

TEST_F(ThreadTest, FailedStartIsReportedAndLeavesTheThreadUnstarted) {
  // Wraps whichever back end is current, so that monitors and everything else keep working and
  // only starts fail.
  FailingStarts failing(threadBackend());
  ovix_test::ScopedBackend<ThreadBackend, &setThreadBackend> scoped(&failing);
  std::atomic<bool> ran{false};
  Worker__ref worker = make<Worker>([&] { ran = true; });
  // Captures stderr so the failed start's log line can be checked.
  testing::internal::CaptureStderr();
  EXPECT_EQ(nativeThreadStart(worker.get()), EAGAIN);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("thread start failed"), std::string::npos);
  EXPECT_FALSE(worker->isRunning());
  EXPECT_EQ(worker->nativeThread.load(), nullptr);
  EXPECT_EQ(worker->refCount, 1u);  // no record left holding it

  // With `failure` at 0, starts reach `inner` again, which shows that a failed start leaves the
  // object able to start later.
  failing.failure = 0;
  ASSERT_EQ(nativeThreadStart(worker.get()), 0);
  ASSERT_TRUE(waitFor([&] { return ran.load(); }));
  EXPECT_TRUE(runFramesUntilCount(worker, 1));
}

TEST_F(ThreadTest, ExceptionThatEndsARunStillHandsTheThreadBack) {
  // The exception is thrown from inside `run` on the new thread.
  Worker__ref worker = make<Worker>([] { throwNew<java_lang_RuntimeException>(); });
  ASSERT_EQ(nativeThreadStart(worker.get()), 0);
  EXPECT_TRUE(runFramesUntilCount(worker, 1));
  EXPECT_FALSE(worker->isRunning());
}

TEST_F(ThreadTest, ThreadNativesRejectNullAndYieldDoesNothing) {
  // A null thread is refused with EINVAL. `nativeYield` is only called, to show that it returns.
  EXPECT_EQ(nativeThreadStart(nullptr), EINVAL);
  nativeYield();
}

}  // namespace
