// This thread's processor time, for the tests that bound how much work something takes:
// unlike the wall clock, it does not grow while a loaded machine runs other work. And the
// time a thread or process waited for a processor, which tells a run that a busy machine
// starved from one that hung.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ovix_test {

inline std::chrono::microseconds threadProcessorTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) +
         std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(t.tv_nsec));
}

// Milliseconds of processor time the calling thread has used.
inline int64_t threadMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(threadProcessorTime()).count();
}

// From the kernel's scheduler statistics: how long a thread ran, and how long it was
// ready to run but waited for a processor. `known` false where they cannot be read (the
// thread is gone, or the kernel keeps no such statistics).
struct SchedulerTimes {
  bool known = false;
  std::chrono::nanoseconds ran{};
  std::chrono::nanoseconds waited{};
};

inline SchedulerTimes schedulerTimes(const std::string& schedstat) {
  SchedulerTimes t;
  if (std::FILE* f = std::fopen(schedstat.c_str(), "r")) {
    long long ran = 0, waited = 0;
    if (std::fscanf(f, "%lld %lld", &ran, &waited) == 2) {
      t = {true, std::chrono::nanoseconds(ran), std::chrono::nanoseconds(waited)};
    }
    std::fclose(f);
  }
  return t;
}

// The calling thread's.
inline SchedulerTimes threadSchedulerTimes() { return schedulerTimes("/proc/thread-self/schedstat"); }
// A process's main thread's.
inline SchedulerTimes processSchedulerTimes(pid_t pid) {
  return schedulerTimes("/proc/" + std::to_string(pid) + "/schedstat");
}

}  // namespace ovix_test
