// Frames paced by the wall clock, for the programs that play one battle as two processes:
// frame n runs at the start plus n periods, and a process that fell behind catches up at
// once, so that both devices count frames at one rate.
#pragma once

#include <chrono>
#include <thread>

namespace ovix_peerbattle {

class FramePacer {
 public:
  explicit FramePacer(int periodMs) : period_(periodMs) {}
  // Waits until the next frame is due.
  void next() {
    ++frame_;
    std::this_thread::sleep_until(start_ + frame_ * period_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds period_;
  Clock::time_point start_ = Clock::now();
  long frame_ = 0;
};

}  // namespace ovix_peerbattle
