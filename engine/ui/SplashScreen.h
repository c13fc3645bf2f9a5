// The program's first screen: two full-screen pictures one after the other while the
// application runs its loading steps, a fade through black between them, and then the
// application's first real screen. Its times come from the wall clock, so slow loading
// frames do not stretch the waits. A loading step or the first-screen call that throws
// stops the splash: the failure is logged and reported to the platform.
#pragma once

#include "engine/core/Displayable.h"
#include "engine/ui/Forward.h"

struct ovix_SplashScreen : ovix_Displayable {
  OVIX_CLASS(ovix_SplashScreen, ovix_Displayable)

  static constexpr jint kIdle = 0;
  static constexpr jint kFading = 1;
  static constexpr jint kFirstFrame = 2;
  static constexpr jint kFirstPicture = 3;
  static constexpr jint kSwitch = 4;
  static constexpr jint kLoading = 5;
  static constexpr jint kWaiting = 6;
  static constexpr jint kFailed = 7;  // a step or the first screen threw: nothing more

  ovix_SplashScreen();

  // The first picture, a third of the screen wide on white.
  void activate() override;
  // The picture's GPU resources go; the platform shows its home indicator again.
  void deactivate() override;
  void update() override;
  void paint() override;
  // The application's screen set-up, then the picture fitted again.
  void resize(jint width, jint height) override;

  // Shows picture `number` of the name table; a number outside the table, or a file that
  // is missing or cannot be decoded, leaves the splash without a picture.
  void showImage(jint number, jint fitMode, jint background);
  void layoutImage();

  jint state = kIdle;
  jint startTime = 0;
  jint fitMode = 0;
  jint background = 0;
  ovix_Image__ref picture;
  ovix_Affine2f__ref transform;
  jint fadeFrom = 0;
  jint fadeTo = 0;
  jint fadeSteps = 0;
  jint fadeCounter = 1;
  jint nextState = 0;

 private:
  static jint now();
  void startFade(jint from, jint to, jint counter, jint next);
  // Runs a call of the application's; an exception stops the splash and is reported.
  template <class Call>
  bool guarded(const char* what, Call call);
};
