// The fade screen: while a switch runs it is the display's current screen, darkens the
// old screen to black over 240 ms of game clock and brightens the new one over another
// 240 ms. Back is ignored during a fade; touches and keys reach it and do nothing.
#pragma once

#include "engine/core/Displayable.h"

struct ovix_ScreenTransition : ovix_Displayable {
  OVIX_CLASS(ovix_ScreenTransition, ovix_Displayable)

  static constexpr jint kIdle = 0;
  static constexpr jint kFadingOut = 1;
  static constexpr jint kFadingIn = 2;
  static constexpr jint kFadeMillis = 240;

  // One fade step per frame; ends a fade whose time is up.
  void update() override;
  // The screen under the overlay, then the black overlay at the current alpha.
  void paint() override;
  // Forwarded to the screen under the overlay.
  void resize(jint width, jint height) override;
  void onBack() override {}

  // A switch from `from` to `to` begins: `from` is hidden at once and fades out.
  void begin(const ovix_Displayable__ref& from, const ovix_Displayable__ref& to);
  // A new target while a switch runs: while fading out only the target changes; while
  // fading in, the screen coming in fades out again from its current darkness.
  void retarget(const ovix_Displayable__ref& to);

  jint state = kIdle;
  ovix_Displayable__ref next;      // the target screen
  ovix_Displayable__ref previous;  // the screen being left
  jint startTime = 0;              // game clock at the fade's start, back-dated
  jint alphaFrom = 0;
  jint alphaTo = 0;
  jint alpha = 0;
  ovix_Displayable__ref painted;  // the screen drawn under the overlay

 private:
  void startFade(const ovix_Displayable__ref& screen, jint from, jint to, jint elapsed);
  void endFade();
};
