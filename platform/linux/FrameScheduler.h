// The clock seam and the 30 frames-per-second scheduler that stands in for the display
// link. Late frames are dropped, never caught up: the game clock advances a fixed step
// per frame, so the game runs slower, not jerkier. The manual clock is the test hosts':
// it moves only when told.
#pragma once

#include <chrono>
#include <cstdint>

namespace ovix_platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds on a steady scale; never goes back.
  virtual int64_t now() = 0;
};

class SteadyClock final : public Clock {
 public:
  int64_t now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

class ManualClock final : public Clock {
 public:
  int64_t now() override { return time; }
  void advance(int64_t nanos) { time += nanos; }
  int64_t time = 1'000'000'000;  // a fixed epoch
};

class FrameScheduler {
 public:
  static constexpr int64_t kPeriod = 1'000'000'000 / 30;

  void start(int64_t now) {
    running_ = true;
    next_ = now + kPeriod;
  }
  void stop() { running_ = false; }
  bool running() const { return running_; }
  // True when a frame is due at `now`; the next one is then a period later, or a period
  // after `now` when we are late by a whole period or more (those frames are dropped).
  bool due(int64_t now) {
    if (!running_ || now < next_) return false;
    next_ += kPeriod;
    if (next_ <= now) next_ = now + kPeriod;
    return true;
  }
  // Nanoseconds until the next frame; 0 when one is due.
  int64_t wait(int64_t now) const { return next_ > now ? next_ - now : 0; }

 private:
  bool running_ = false;
  int64_t next_ = 0;
};

}  // namespace ovix_platform
