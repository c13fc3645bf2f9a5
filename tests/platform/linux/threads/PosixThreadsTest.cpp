// The pthread back end on its own (the engine's thread and lock tests run on it too): a
// failed creation is its error code and runs nothing, and a monitor names its maker.
#include "platform/linux/threads/PosixThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

namespace {

using ovix_platform::PosixThreadBackend;
using ovix_platform::posixThreadBackend;
using ovix_platform::setThreadCreateFunction;

TEST(PosixThreadsTest, AFailedCreationIsItsCodeAndRunsNothing) {
  setThreadCreateFunction([](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
    return EAGAIN;
  });
  std::atomic<int> runs{0};
  auto entry = [](void* counter) { static_cast<std::atomic<int>*>(counter)->fetch_add(1); };
  EXPECT_EQ(posixThreadBackend().startThread(entry, &runs), EAGAIN);
  setThreadCreateFunction(nullptr);
  EXPECT_EQ(runs.load(), 0);
}

TEST(PosixThreadsTest, AMonitorNamesTheBackEndThatMadeIt) {
  PosixThreadBackend& threads = posixThreadBackend();
  int error = -1;
  MonitorBlock* monitor = threads.createMonitor(error);
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(monitor->owner, &threads);
  EXPECT_EQ(threads.lock(monitor), 0);
  EXPECT_EQ(threads.unlock(monitor), 0);
  threads.destroyMonitor(monitor);
}

}  // namespace
