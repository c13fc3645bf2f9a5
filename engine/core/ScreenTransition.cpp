/*
 * Runs a screen switch as two timed phases driven by the game clock. begin pauses the old screen
 * and starts the fade-out. update moves alpha along and calls endFade once a phase's time is up.
 * At the first end, endFade deactivates the old screen, tells the display and starts fading the
 * new screen in. At the second, it makes that screen the display's current one. startTime is
 * back-dated by the elapsed time, so a fade can start partway.
 */
#include "engine/core/ScreenTransition.h"

#include "engine/core/Display.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/MathUtil.h"
#include "engine/core/System.h"
#include "runtime/Arith.h"

void ovix_ScreenTransition::begin(const ovix_Displayable__ref& from,
                                  const ovix_Displayable__ref& to) {
  previous = from;
  next = to;
  if (from) {
    from->setPaused(true);
    from->setSettled(false);
  }
  state = kFadingOut;
  startFade(from, 0, 255, 1);
}

void ovix_ScreenTransition::retarget(const ovix_Displayable__ref& to) {
  if (state == kFadingIn) {
    // The screen coming in goes out again; it stays active until the fade-out ends.
    previous = next;
    if (ovix_Displayable__ref leaving = previous) leaving->setPaused(true);
    next = to;
    state = kFadingOut;
    // The time left of the fade-in becomes the time already spent fading out: 100 ms into the
    // fade-in, the fade-out starts as if 140 ms had passed. It is clamped at 0 once the fade-in
    // has overrun.
    const jint elapsed = kFadeMillis - (ovix_Display::gameTime - startTime);
    startFade(previous, 0, 255, elapsed < 0 ? 0 : elapsed);
  } else if (state == kFadingOut) {
    // The dropped target was never shown, so it hears nothing.
    next = to;
  }
}

void ovix_ScreenTransition::startFade(const ovix_Displayable__ref& screen, jint from, jint to,
                                      jint elapsed) {
  painted = screen;
  startTime = ovix_Display::gameTime - elapsed;
  alphaFrom = from;
  alphaTo = to;
  alpha = ovix_MathUtil::interpolate(from, to, elapsed, kFadeMillis);
}

void ovix_ScreenTransition::update() {
  const jint elapsed = ovix_Display::gameTime - startTime;
  // Strictly greater, so a frame at exactly 240 ms still draws the final alpha before the phase
  // ends.
  if (elapsed > kFadeMillis) {
    endFade();
    return;
  }
  // A screen being left is frozen; only the one coming in is updated.
  if (state == kFadingIn) {
    if (ovix_Displayable__ref coming = next) coming->update();
  }
  alpha = ovix_MathUtil::interpolate(alphaFrom, alphaTo, elapsed, kFadeMillis);
}

void ovix_ScreenTransition::endFade() {
  // Local references: the handlers below may switch screens again.
  ovix_Display__ref display = ovix_Display::instance.ref();
  ovix_Displayable__ref from = previous;
  ovix_Displayable__ref to = next;
  if (state == kFadingOut) {
    if (from) from->setActive(false);
    // Disposals run after the old screen is deactivated and before the display hears of the
    // change.
    ovix_System::runDisposals();
    if (display) display->screenChanged(from, to);
    state = kFadingIn;
    // The overlay now lies over the new screen and lightens from full black.
    startFade(to, 255, 0, 1);
    if (to) {
      to->setPaused(false);
      to->setActive(true);
    }
  } else if (state == kFadingIn) {
    state = kIdle;
    // The display's current screen becomes the target, replacing this transition.
    if (display) display->setCurrentRaw(to);
    if (to) to->setSettled(true);
  }
}

void ovix_ScreenTransition::paint() {
  if (ovix_Displayable__ref screen = painted) screen->paint();
  // Alpha moves to the top byte with the colour bits zero: alpha 128 gives 0x80000000,
  // half-transparent black.
  ovix_DisplayGraphics::current().fillRect(arith::shl(alpha, 24), 0.0f, 0.0f,
                                           static_cast<float>(ovix_Display::virtualWidth),
                                           static_cast<float>(ovix_Display::virtualHeight));
}

void ovix_ScreenTransition::resize(jint width, jint height) {
  if (ovix_Displayable__ref screen = painted) screen->resize(width, height);
}
