/*
 * Implements the application object. Its constructor installs it as the display instance and
 * routes the data reader's object creation to createObject. start must run before setCurrent,
 * which fades by making the one ScreenTransition current and handing it the old and new screens;
 * setCurrentRaw skips the fade. The platform's per-frame calls pass input to whatever is current,
 * reducing touch masks to one pointer event scaled by the 16.16 touch factors, and advance the
 * frame counter and clock. The virtual-size helpers choose a size, from which setVirtualSize
 * derives the touch factors, density and projection.
 */
#include "engine/core/Display.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/DisplayGraphics.h"
#include "engine/core/Displayable.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/System.h"

ovix_Display::SwitchObserver ovix_Display::switchObserver = nullptr;
StaticRef<ovix_Display__ref> ovix_Display::instance;
jint ovix_Display::virtualWidth = 0;
jint ovix_Display::virtualHeight = 0;
jint ovix_Display::touchScaleX = 0;
jint ovix_Display::touchScaleY = 0;
jint ovix_Display::pixelsPerInch = 0;
jint ovix_Display::screenWidth = 0;
jint ovix_Display::screenHeight = 0;
jint ovix_Display::frameCount = 0;
jint ovix_Display::gameTime = 0;
jint ovix_Display::frameStep = 0;

namespace {

// The data reader makes its objects through the application's factory slot.
ovix_Loadable__ref createThroughDisplay(jint typeId) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // Without a display instance, object creation throws instead of returning null.
  if (!display) throwNew<java_lang_IllegalStateException>();
  return display->createObject(typeId);
}

}  // namespace

ovix_Display::ovix_Display() {
  instance = ovix_Display__ref(this);
  // Each new display also takes over the factory slot, so the newest instance answers every
  // creation request.
  ovix_ObjectFactory::setCreator(&createThroughDisplay);
}

// ---- Lifecycle ------------------------------------------------------------------

void ovix_Display::start() {
  screenWidth = ovix_System::getScreenWidth();
  screenHeight = ovix_System::getScreenHeight();
  // Seeded from the wall clock, so the generator's sequence differs from run to run.
  ovix_MathUtil::setSeed(java_lang_System::currentTimeMillis());
  transition = make<ovix_ScreenTransition>();
  // A blank screen, so that the frame calls always have one.
  current = make<ovix_Displayable>();
}

void ovix_Display::pause() {
  if (ovix_Displayable__ref screen = current) screen->setPaused(true);
}

void ovix_Display::resume() {
  if (ovix_Displayable__ref screen = current) screen->setPaused(false);
}

void ovix_Display::setupScreen() { fitVirtualSize(960, 540, 1440, 1080); }

void ovix_Display::destroy() {
  // Emptied before the screens die, so that nothing their release runs finds them here.
  ovix_Displayable__ref screen = std::move(current);
  // Both members already read null when these locals release the screens at the closing brace.
  ovix_ScreenTransition__ref fade = std::move(transition);
}

// ---- Screens --------------------------------------------------------------------

ovix_Displayable__ref ovix_Display::getCurrentScreen() const {
  // While the fade screen is current, callers see the screen it is heading to, not the fade
  // itself.
  if (transition && current == transition) return transition->next;
  return current;
}

void ovix_Display::setCurrent(const ovix_Displayable__ref& screen) {
  if (current == screen) return;
  // Switching needs the fade screen that start makes.
  if (!transition) throwNew<java_lang_IllegalStateException>();
  // The observer hears of the target before any state changes, and also hears of a retarget.
  if (switchObserver) switchObserver(screen, true);
  ovix_ScreenTransition__ref fade = transition;
  // A switch during a fade redirects the running fade instead of starting a second one.
  if (current == fade) {
    fade->retarget(screen);
    return;
  }
  // The old screen leaves current before the fade takes its place, so begin receives it while
  // current already points at the fade.
  ovix_Displayable__ref old = std::move(current);
  current = fade;
  fade->begin(old, screen);
}

void ovix_Display::showChild(const ovix_Displayable__ref& screen) {
  // The parent is read before switching, so during a fade it is the fade's target rather than the
  // fade screen.
  screen->parent = getCurrentScreen();
  setCurrent(screen);
}

ovix_Displayable__ref ovix_Display::setCurrentRaw(const ovix_Displayable__ref& screen) {
  if (switchObserver) switchObserver(screen, false);
  // The previous screen goes back to the caller, which decides what happens to it.
  ovix_Displayable__ref previous = std::move(current);
  current = screen;
  return previous;
}

// Each call holds the screen it calls, since a handler may replace `current`.
void ovix_Display::updateCurrent() {
  if (ovix_Displayable__ref screen = current) screen->update();
}

void ovix_Display::paintCurrent() {
  if (ovix_Displayable__ref screen = current) screen->paint();
}

void ovix_Display::tick() {
  ++frameCount;
  // gameTime moves only here, by frameStep, which stays 0 until the platform sets it.
  gameTime += frameStep;
}

// ---- Input ----------------------------------------------------------------------

void ovix_Display::keyDown(jint keyIndex) {
  ovix_Displayable__ref screen = current;
  if (!screen) return;
  // The screen maps the index itself, so each screen may give keys its own codes.
  screen->keyPressed(screen->mapKey(keyIndex));
}

void ovix_Display::keyUp(jint keyIndex) {
  ovix_Displayable__ref screen = current;
  if (!screen) return;
  screen->keyReleased(screen->mapKey(keyIndex));
}

ovix_Display::PointerReduction ovix_Display::reduceTouches(jint oldMask, jint newMask) noexcept {
  const uint32_t before = static_cast<uint32_t>(oldMask);
  const uint32_t after = static_cast<uint32_t>(newMask);
  auto lowest = [](uint32_t m) { return static_cast<jint>(std::countr_zero(m)); };
  // Only one slot is involved across both frames. Old 0 and new 0b100 give Pressed at slot 2,
  // 0b100 to 0b100 gives Dragged, and 0b100 to 0 gives Released at slot 2.
  if (std::popcount(before | after) == 1) {
    if (after != 0) {
      return {before != 0 ? PointerEvent::Dragged : PointerEvent::Pressed, lowest(after)};
    }
    return {PointerEvent::Released, lowest(before)};
  }
  // At least one touch ended. 0b011 to 0b001 drags to slot 0, while 0b111 to 0b011 gives None
  // because two fingers remain.
  if (const uint32_t ended = before & ~after; ended != 0) {
    // One release even when several touches end together.
    if (after == 0) return {PointerEvent::Released, lowest(before)};
    // The pointer jumps to the one finger left.
    if (std::popcount(after) == 1) return {PointerEvent::Dragged, lowest(after)};
    return {PointerEvent::None, 0};
  }
  // A finger landing beside others moves the pointer to it; fingers that only move
  // make no pointer event.
  if (const uint32_t began = after & ~before; began != 0) {
    // Example: 0b001 to 0b011 gives Dragged at slot 1; unchanged masks of two or more fingers fall
    // through to None.
    return {PointerEvent::Dragged, lowest(began)};
  }
  return {PointerEvent::None, 0};
}

void ovix_Display::dispatchTouches(jint oldMask, jint newMask, const int__array__ref& xs,
                                   const int__array__ref& ys) {
  ovix_Displayable__ref screen = current;
  if (!screen) return;
  // Only bit 0 of the screen's result is tested; other bits do not stop the pointer events.
  if (screen->handleTouches(oldMask, newMask, xs, ys) & 1) return;

  const PointerReduction r = reduceTouches(oldMask, newMask);
  if (r.event == PointerEvent::None) return;
  // A slot beyond the coordinate arrays reads as the origin rather than past their end.
  auto at = [&](const int__array__ref& a) {
    return a && r.slot < a->length ? a->data[r.slot] : 0;
  };
  // 32-bit products, as the factors were made for.
  const jint x = static_cast<jint>(static_cast<uint32_t>(touchScaleX) *
                                   static_cast<uint32_t>(at(xs))) >> 16;
  const jint y = static_cast<jint>(static_cast<uint32_t>(touchScaleY) *
                                   static_cast<uint32_t>(at(ys))) >> 16;
  switch (r.event) {
    case PointerEvent::Pressed: screen->pointerPressed(x, y); break;
    case PointerEvent::Dragged: screen->pointerDragged(x, y); break;
    case PointerEvent::Released: screen->pointerReleased(x, y); break;
    case PointerEvent::None: break;
  }
}

// ---- Virtual size ---------------------------------------------------------------

void ovix_Display::setVirtualSize(jint width, jint height) {
  virtualWidth = width;
  virtualHeight = height;
  // 16.16 ratio: shifting before dividing keeps the fraction. A virtual width of 960 over a render
  // width of 1920 gives 32768 (0.5), so a touch at render x 1000 maps to (32768·1000) >> 16 = 500.
  touchScaleX = arith::div(arith::shl(width, 16), screenWidth);
  touchScaleY = arith::div(arith::shl(height, 16), screenHeight);
  // Density rescaled to virtual pixels, e.g. 320 dpi at virtual 960 over render 1920 gives 160; a
  // zero render width gives 0 instead of dividing.
  pixelsPerInch = screenWidth == 0
                      ? 0
                      : arith::f2i(ovix_System::getScreenDpi() * static_cast<float>(width) /
                                   static_cast<float>(screenWidth));
  ovix_DisplayGraphics::current().setOrthoProjection(0.0f, static_cast<float>(width),
                                                     static_cast<float>(height), 0.0f, -1.0f,
                                                     1.0f);
}

namespace {

// floor(a * b / c + 0.5) in single precision; 0 for a zero c.
jint nearestScaled(jint a, jint b, jint c) {
  if (c == 0) return 0;
  return arith::f2i(std::floor(static_cast<float>(a) * static_cast<float>(b) /
                                   static_cast<float>(c) +
                               0.5f));
}

jint distance(jint a, jint b) {
  const int64_t d = int64_t{a} - b;
  // Taken in 64 bits so the difference of two ints cannot overflow, then capped at INT32_MAX to
  // fit the result.
  return static_cast<jint>(std::min<int64_t>(d < 0 ? -d : d, INT32_MAX));
}

}  // namespace

void ovix_Display::fitVirtualSize(jint minWidth, jint minHeight, jint maxWidth, jint maxHeight) {
  const jint sw = screenWidth;
  const jint sh = screenHeight;
  // Width-led candidate.
  const jint w1 = ovix_MathUtil::clamp(sw, minWidth, maxWidth);
  const jint h1 = nearestScaled(w1, sh, sw);
  const bool valid1 = minHeight <= h1 && h1 <= maxHeight;
  // Height-led candidate.
  const jint h2 = ovix_MathUtil::clamp(sh, minHeight, maxHeight);
  const jint w2 = nearestScaled(h2, sw, sh);
  const bool valid2 = minWidth <= w2 && w2 <= maxWidth;

  bool heightLed;
  // Example: a 1920×1080 render with bounds 960–1440 × 540–1080 gives w1 1440 and h1 810 (valid),
  // and h2 1080 with w2 1920 (too wide), so the width-led 1440×810 is chosen.
  if (valid1 != valid2) {
    heightLed = valid2;
  } else if (valid1) {
    const jint off1 = std::min(distance(w1, sw), distance(h1, sh));
    const jint off2 = std::min(distance(w2, sw), distance(h2, sh));
    // With both valid, the candidate whose nearer axis lies closer to the render size wins; a tie
    // keeps the width-led one.
    heightLed = off2 < off1;
  } else {
    // With neither valid, the taller candidate wins, and equal heights keep the width-led one.
    heightLed = h2 > h1;
  }
  if (heightLed) {
    setVirtualSize(w2, h2);
  } else {
    setVirtualSize(w1, h1);
  }
}

void ovix_Display::fitVirtualWidth(jint minWidth, jint maxWidth, jint minHeight) {
  jint width = ovix_MathUtil::clamp(screenWidth, minWidth, maxWidth);
  // Example: a 2400×1080 render with max width 1440 gives 1440×648; with minHeight 700, height
  // becomes 700 and width 700·2400/1080 = 1555.
  jint height = arith::div(width * screenHeight, screenWidth);
  if (height < minHeight) {
    height = minHeight;
    width = arith::div(minHeight * screenWidth, screenHeight);
  }
  // Rounds an odd width up to even, e.g. 1555 to 1556; even widths stay.
  width = (width + 1) & ~1;
  setVirtualSize(width, height);
}
