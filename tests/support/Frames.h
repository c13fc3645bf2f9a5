// Frames run one at a time until a condition holds, bounded, for every kind of frame
// loop a test drives (a headless host, a test display, a battle on its own).
#pragma once

namespace ovix_test {

// `step` runs one frame. The frames it took for `done` to hold (0 when it held before
// the first), or -1 when it did not hold within `limit` frames.
template <class Step, class Done>
int framesUntil(Step&& step, Done&& done, int limit) {
  for (int frame = 0;; ++frame) {
    if (done()) return frame;
    if (frame == limit) return -1;
    step();
  }
}

}  // namespace ovix_test
