/*
 * Implements screen state and the default input handling. Each state setter flips one flag bit
 * through changeFlag and calls its handler only on a real change. Controller input flows through
 * stickToKeys into setKeyState. setKeyState compares the new mask with the shared pressedKeys mask
 * and calls the display's keyDown or keyUp for each changed bit. The display then calls the
 * current screen's key handlers, whose default on releasing back returns to the parent through
 * setCurrent.
 */
#include "engine/core/Displayable.h"

#include <bit>
#include <cstdint>

#include "engine/core/Display.h"
#include "runtime/Arith.h"

jint ovix_Displayable::pressedKeys = 0;

// ---- Screen state ---------------------------------------------------------------

bool ovix_Displayable::changeFlag(jint bit, bool on) noexcept {
  // Example: with the bit already set and on true, nothing changes and the result is false.
  if (((flags & bit) != 0) == on) return false;
  flags = on ? (flags | bit) : (flags & ~bit);
  return true;
}

void ovix_Displayable::setPaused(bool paused) {
  if (!changeFlag(kPaused, paused)) return;
  if (paused) {
    hideNotify();
  } else {
    showNotify();
  }
}

void ovix_Displayable::setActive(bool active) {
  if (!changeFlag(kActive, active)) return;
  // The platform's screen-activation hook that would follow activate has nothing to do
  // on this platform.
  if (active) {
    activate();
  } else {
    deactivate();
  }
}

void ovix_Displayable::setSettled(bool settled) {
  // Only entering the settled state calls transitionDone; clearing it calls nothing.
  if (changeFlag(kSettled, settled) && settled) transitionDone();
}

// ---- Default handlers -----------------------------------------------------------

void ovix_Displayable::resize(jint, jint) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // The new size is not used here; the display's setupScreen chooses the virtual size again.
  if (display) display->setupScreen();
}

void ovix_Displayable::onBack() {
  if (!parent) return;
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (!display) return;
  // Feedback plays only when there is both a parent and a display to switch through.
  display->clickFeedback();
  display->setCurrent(parent);
}

void ovix_Displayable::keyReleased(jint keyCode) {
  if (keyCode == kKeyBack) onBack();
}

// ---- Keys and controllers -------------------------------------------------------

void ovix_Displayable::setKeyState(jint mask) {
  // Example: pressedKeys 0b0101 and mask 0b0110 give changed 0b0011, so index 0 gets keyUp and
  // index 1 gets keyDown.
  const jint changed = pressedKeys ^ mask;
  if (changed == 0) return;
  // Stored before dispatch, so handlers already see the new mask, which is kept even when no
  // display exists.
  pressedKeys = mask;
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (!display) return;
  // bits &= bits - 1 clears the lowest set bit on each pass, so indices are visited in ascending
  // order.
  for (uint32_t bits = static_cast<uint32_t>(changed); bits != 0; bits &= bits - 1) {
    const jint index = std::countr_zero(bits);
    if ((mask >> index) & 1) {
      display->keyDown(index);
    } else {
      display->keyUp(index);
    }
  }
}

jint ovix_Displayable::stickToKeys(jint x, jint y) noexcept {
  const jint horizontal = x >= kStickDeadZone ? 1 << kKeyRight
                          : x <= -kStickDeadZone ? 1 << kKeyLeft
                                                 : 0;
  const jint vertical = y >= kStickDeadZone ? 1 << kKeyDown
                        : y <= -kStickDeadZone ? 1 << kKeyUp
                                               : 0;
  // Example: (20000, -30000) passes the dead zone on both axes, and the larger |y| keeps only Up.
  if (horizontal != 0 && vertical != 0) {
    // Magnitudes in 64 bits, so that the int minimum compares as large as it is.
    const int64_t ax = x < 0 ? -int64_t{x} : x;
    const int64_t ay = y < 0 ? -int64_t{y} : y;
    return ax > ay ? horizontal : vertical;
  }
  return horizontal | vertical;
}

void ovix_Displayable::controllerInput(jint, const int__array__ref& state, jint buttons) {
  auto entry = [&](jint i) -> jint {
    return state && i < state->length ? state->data[i] : 0;
  };
  jint x = entry(0);
  jint y = entry(1);
  // The second stick is read only when the first sits exactly at the origin.
  if (x == 0 && y == 0) {
    x = entry(2);
    y = entry(3);
  }
  const jint first = entry(4);
  const jint second = entry(5);
  // Bit 14 from the first trigger and bit 15 from the second, each set from 0.5 on.
  const jint triggers =
      arith::shl((first >> 16) | ((first >> 15) & 1), kKeyTrigger1) |
      ((second & 0x8000) | arith::shl(second >> 16, kKeyTrigger2));
  // Buttons and triggers are ORed in unchanged, so a button bit equal to a stick direction merges
  // with it.
  setKeyState(stickToKeys(x, y) | buttons | triggers);
}
