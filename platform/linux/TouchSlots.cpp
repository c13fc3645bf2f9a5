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
  maskCurrent = (maskCurrent & ~(1u << slot)) | (static_cast<uint32_t>(value & 1) << slot);
  if (xs && ys) {
    xs->data[slot] = arith::f2i(x * scale + 0.5f);
    ys->data[slot] = arith::f2i(y * scale + 0.5f);
  }
}

}  // namespace ovix_platform
