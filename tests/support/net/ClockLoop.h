// The loop of the loopback service programs: a tick every `tickMs` milliseconds of the
// wall clock until SIGTERM or SIGINT comes or `seconds` have passed. A tick that ran a
// little late is followed at once by the next, so the rate holds on average; after a
// longer hold-up (a busy machine that ran other work) the pace starts afresh, since a
// burst of ticks in which no client can answer would count the hold-up as the clients'
// silence.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <csignal>

namespace ovix_test {

inline std::atomic<bool> g_clockLoopStop{false};

// Ticks a late loop makes up at once, at most.
inline constexpr int kClockLoopCatchUp = 4;

extern "C" inline void clockLoopOnStop(int) { g_clockLoopStop.store(true); }

template <class Tick>
void runByClock(int tickMs, double seconds, Tick tick) {
  std::signal(SIGTERM, clockLoopOnStop);
  std::signal(SIGINT, clockLoopOnStop);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  const std::chrono::milliseconds period(tickMs > 0 ? tickMs : 1);
  auto next = Clock::now();
  while (!g_clockLoopStop.load() && Clock::now() < end) {
    tick();
    next += period;
    const auto now = Clock::now();
    if (now - next > kClockLoopCatchUp * period) next = now;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now);
    if (wait.count() > 0) poll(nullptr, 0, static_cast<int>(wait.count()));
  }
}

}  // namespace ovix_test
