#include "platform/linux/TouchSlots.h"

#include "runtime/Arith.h"

namespace ovix_platform {

void TouchSlots::reset(float s) {
  maskCurrent = 0;
  maskPrevious = 0;
  scale = s;
  if (!xs) xs = newIntArray(kSlots);
  if (!ys) ys = newIntArray(kSlots);
}

int TouchSlots::slotFor(uint64_t touch) const {
  // A slot stays used until its release has been dispatched, so a release and a new
  // press in one slot never merge into one frame.
  const uint32_t used = maskCurrent | maskPrevious;
  int freeSlot = -1;
  int i = 0;
  for (; i < kSlots && (used >> i) != 0; ++i) {
    if (used & (1u << i)) {
      if (slots[i] == touch) return i;
    } else {
      freeSlot = i;
    }
  }
  if (freeSlot >= 0) return freeSlot;
  return i < kSlots ? i : -1;
}

void TouchSlots::track(uint64_t touch, float x, float y, int value) {
  const int slot = slotFor(touch);
  if (slot < 0) return;  // all sixteen used by other fingers
  slots[slot] = touch;
  const uint32_t bit = 1u << slot;
  if (value & 1) {
    if (!(maskPrevious & bit)) pressedSinceFrame |= bit;
    releaseAfterFrame &= ~bit;
    maskCurrent |= bit;
  } else if (pressedSinceFrame & bit) {
    releaseAfterFrame |= bit;  // the press has not been seen yet: keep it down one frame
  } else {
    maskCurrent &= ~bit;
  }
  if (xs && ys) {
    xs->data[slot] = arith::f2i(x * scale + 0.5f);
    ys->data[slot] = arith::f2i(y * scale + 0.5f);
  }
}

void TouchSlots::frameDone() {
  maskPrevious = maskCurrent;
  maskCurrent &= ~releaseAfterFrame;
  pressedSinceFrame = 0;
  releaseAfterFrame = 0;
}

}  // namespace ovix_platform
