// Frames paced by the wall clock, for the programs that play one battle as two processes:
// frame n runs at the start plus n periods, and a process that fell behind catches up at
// once, so that both devices count frames at one rate. Before the players' frame gate
// counts (a search, whose server counts silence by its own clock), one held up longer
// than a few frames (a busy machine that ran other work) starts its pace afresh instead,
// as the game's own frame scheduler drops late frames: a burst of frames in which no peer
// can answer would count the hold-up as the peer's silence. Once the gate counts, a burst
// runs at most a few frames past the other player and the relay: each frame waits for
// them when this one is too far ahead; that wait is theirs, so the pace starts again
// after it rather than catching up. It keeps the longest frame of its own, from one
// frame's start to the next's less any wait at the gate: a process that a busy machine
// held up shows it there, which tells a lost link's cause from a fault of the link.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "tests/support/FrameGate.h"

namespace ovix_peerbattle {

class FramePacer {
 public:
  // `giveUp` ends a wait at the gate (the run's own bound).
  explicit FramePacer(int periodMs, ovix_test::FrameGate* gate = nullptr,
                      std::function<bool()> giveUp = [] { return false; })
      : period_(periodMs), gate_(gate), giveUp_(std::move(giveUp)) {}
  // Waits until the next frame is due.
  void next() {
    ++frame_;
    const Clock::time_point due = start_ + frame_ * period_;
    const bool gated = gate_ && gate_->started();
    if (!gated && Clock::now() - due > kCatchUp * period_) {
      start_ = Clock::now() - frame_ * period_;
    } else {
      std::this_thread::sleep_until(due);
    }
    const std::chrono::milliseconds waited(gate_ ? gate_->beforeFrame(giveUp_) : 0);
    start_ += waited;
    waited_ += waited;
    const Clock::time_point now = Clock::now();
    if (now - last_ - waited > longest_) {
      longest_ = now - last_ - waited;
      longestFrame_ = frame_ - 1;
    }
    last_ = now;
  }

  int periodMs() const { return static_cast<int>(period_.count()); }
  // Frames begun so far.
  long frames() const { return frame_; }
  // The longest frame so far in milliseconds (frame 0: from the pacer's start to the
  // first frame), and its number.
  int64_t longestMs() const { return std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count(); }
  long longestFrame() const { return longestFrame_; }
  // The milliseconds spent waiting for the other player.
  int64_t waitedMs() const { return waited_.count(); }

 private:
  using Clock = std::chrono::steady_clock;
  // Frames a late process makes up at once, at most, without the gate.
  static constexpr int kCatchUp = 4;
  std::chrono::milliseconds period_;
  ovix_test::FrameGate* gate_;
  std::function<bool()> giveUp_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  Clock::duration longest_{};
  std::chrono::milliseconds waited_{};
  long frame_ = 0;
  long longestFrame_ = 0;
};

}  // namespace ovix_peerbattle
