// Bounded waiting for the tests that use threads: polls a condition until it holds or
// the time-out passes, so that no test can hang.
#pragma once

#include <chrono>
#include <thread>

namespace ovix_test {

// How long a wait on another thread or process may take before it counts as a hang: far
// past what the busiest machine needs, so that only a fault ever reaches it. What a test
// asserts is the outcome, never how quickly it came.
inline constexpr std::chrono::milliseconds kHangGuard = std::chrono::minutes(2);
// The same for a whole battle or journey played frame by frame, which its frames bound:
// this only ends a loop whose frames stopped moving the game on.
inline constexpr std::chrono::milliseconds kLongHangGuard = std::chrono::minutes(15);
// Both in milliseconds, for the waits on a child process.
inline constexpr int kHangGuardMs = static_cast<int>(kHangGuard.count());
inline constexpr int kLongHangGuardMs = static_cast<int>(kLongHangGuard.count());

template <class Pred>
bool waitFor(Pred done, std::chrono::milliseconds timeout = kHangGuard) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace ovix_test
