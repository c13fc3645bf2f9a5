// The loop of the loopback service programs: a tick every `tickMs` milliseconds of the
// wall clock until SIGTERM or SIGINT comes or `seconds` have passed. A tick that ran late
// is followed at once by the next, so the rate holds on average.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <csignal>

namespace ovix_test {

inline std::atomic<bool> g_clockLoopStop{false};

extern "C" inline void clockLoopOnStop(int) { g_clockLoopStop.store(true); }

template <class Tick>
void runByClock(int tickMs, double seconds, Tick tick) {
  std::signal(SIGTERM, clockLoopOnStop);
  std::signal(SIGINT, clockLoopOnStop);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto next = Clock::now();
  while (!g_clockLoopStop.load() && Clock::now() < end) {
    tick();
    next += std::chrono::milliseconds(tickMs > 0 ? tickMs : 1);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
    if (wait.count() > 0) poll(nullptr, 0, static_cast<int>(wait.count()));
  }
}

}  // namespace ovix_test
