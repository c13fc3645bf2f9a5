// This thread's processor time, for the tests that bound how long a piece of work takes:
// other programs running beside the test leave it alone, as they do not wall time.
#pragma once

#include <cstdint>
#include <ctime>

namespace ovix_test {

// Milliseconds of processor time the calling thread has used.
inline int64_t threadMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace ovix_test
