// Touch tracking: each finger gets one of sixteen slots, and per slot whether it is down
// and where it is, in render pixels. Nothing goes to the engine from here; the frame
// hands the masks and coordinates to the display once per frame. A touch is known by an
// identity token (SDL finger events and the mouse get a fresh one per press), compared
// only for equality.
#pragma once

#include <cstdint>

#include "runtime/Array.h"

namespace ovix_platform {

class TouchSlots {
 public:
  static constexpr int kSlots = 16;

  // Both masks 0 and the two coordinate tables made (the first layout).
  void reset(float scale);

  // value 1: the touch is down (began or moved); 0: it ended. Position in points. A
  // touch that begins and ends between two frames (a quick tap) stays down until the
  // next frame has seen it, so every press reaches the application for one frame.
  void track(uint64_t touch, float x, float y, int value);
  // Every finger counts as lifted; positions stay.
  void cancel() {
    maskCurrent = 0;
    pressedSinceFrame = 0;
    releaseAfterFrame = 0;
  }
  // After the frame handed the masks on: the current mask becomes the previous one, and
  // the releases held back for quick taps take effect.
  void frameDone();

  // The slot that `touch` would take now, or -1 when all sixteen are used by others.
  int slotFor(uint64_t touch) const;

  uint32_t maskCurrent = 0;
  uint32_t maskPrevious = 0;  // written only by the frame
  uint32_t pressedSinceFrame = 0;  // slots pressed that no frame has seen down yet
  uint32_t releaseAfterFrame = 0;  // their releases, applied once a frame has seen them
  int__array__ref xs;
  int__array__ref ys;
  float scale = 1.0f;
  uint64_t slots[kSlots] = {};
};

}  // namespace ovix_platform
