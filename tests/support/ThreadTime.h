// This thread's processor time, for the tests that bound how much work something takes:
// unlike the wall clock, it does not grow while a loaded machine runs other work.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>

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

}  // namespace ovix_test
