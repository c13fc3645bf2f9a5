// Bounded waiting for the tests that use threads: polls a condition until it holds or
// the time-out passes, so that no test can hang.
#pragma once

#include <chrono>
#include <thread>

namespace ovix_test {

template <class Pred>
bool waitFor(Pred done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace ovix_test
