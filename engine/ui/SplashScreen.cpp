/*
 * A state machine stepped once per frame by update: the first picture while loading steps run, a
 * fade to black, the second picture faded in while loading finishes, then a wait before the first
 * screen is made. Waits use the wall clock through now and startTime; fades count frames. Pictures
 * are loaded by file number, placed by layoutImage for a fit mode, and freed on deactivate. An
 * exception from the display's loading or screen creation ends in kFailed with a reported failure.
 */
#include "engine/ui/SplashScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/System.h"
#include "engine/graphics/Affine2f.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/UITheme.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {
constexpr jint kFirstSecond = 999;
constexpr jint kFirstPictureMillis = 2001;
constexpr jint kSecondPictureMillis = 3501;
constexpr jint kFadeFrames = 10;
}  // namespace

ovix_SplashScreen::ovix_SplashScreen() : transform(make<ovix_Affine2f>()) {}

// The low 32 bits of the wall clock: differences of them stay right across a wrap.
jint ovix_SplashScreen::now() {
  return static_cast<jint>(static_cast<uint32_t>(java_lang_System::currentTimeMillis()));
}

void ovix_SplashScreen::activate() {
  state = kFirstFrame;
  // Mode 4 on a background of -1.
  showImage(ovix_UITheme::splashFirstImage, 4, -1);
  // The clock starts after the picture has loaded, so its loading time is not counted.
  startTime = now();
}

void ovix_SplashScreen::deactivate() {
  if (picture) picture->dispose();
  picture = nullptr;
  nativeShowHomeIndicator();
}

void ovix_SplashScreen::resize(jint width, jint height) {
  ovix_Displayable::resize(width, height);
  layoutImage();
}

void ovix_SplashScreen::showImage(jint number, jint mode, jint colour) {
  // The previous picture is freed before the next one is loaded, even if the next one fails.
  if (picture) picture->dispose();
  picture = nullptr;
  fitMode = mode;
  background = colour;
  java_lang_String__ref file;
  try {
    file = ovix_DataFile::getName(number);
  } catch (const java_lang_RuntimeException__ref&) {
    // A number outside the name table: no picture, and nothing to complain of.
  }
  if (file) {
    picture = nativeLoadImageFile(file);
    // A named picture that does not load is damaged content: the start ends here.
    if (!picture) ovix_System::reportFailure(nativeImageProblem(file));
  }
  layoutImage();
}

void ovix_SplashScreen::layoutImage() {
  // With no picture the transform is left as it was.
  if (!picture) return;
  const float w = static_cast<float>(picture->getWidth());
  const float h = static_cast<float>(picture->getHeight());
  const float W = static_cast<float>(ovix_Display::virtualWidth);
  const float H = static_cast<float>(ovix_Display::virtualHeight);
  float sx = 1, sy = 1, tx = 0, ty = 0;
  switch (fitMode) {
    // Natural size, centred: an 80-pixel picture on a 480-pixel display gets tx 200.
    case 0:
      tx = (W - w) / 2;
      ty = (H - h) / 2;
      break;
    case 1:
      sx = W / w;
      sy = H / h;
      break;
    // Scales to cover the display and centres the overflow: 400x300 on 480x320 scales by 1.2 to
    // 480x360, with ty -20.
    case 2:
      sx = sy = std::max(W / w, H / h);
      tx = (W - sx * w) / 2;
      ty = (H - sy * h) / 2;
      break;
    // One third of the display's width, centred: W 480 and w 80 give scale 2, 160 pixels wide, tx
    // 160.
    case 4:
      sx = sy = W / (3 * w);
      tx = (W - sx * w) / 2;
      ty = (H - sy * h) / 2;
      break;
    // Any other mode shows the picture unscaled at the origin.
    default:
      break;
  }
  transform->setScale(sx, sy);
  transform->setTranslation(tx, ty);
}

void ovix_SplashScreen::startFade(jint from, jint to, jint counter, jint next) {
  fadeFrom = from;
  fadeTo = to;
  fadeSteps = kFadeFrames;
  fadeCounter = counter;
  nextState = next;
  state = kFading;
}

template <class Call>
bool ovix_SplashScreen::guarded(const char* what, Call call) {
  try {
    call();
    return true;
  } catch (const java_lang_Throwable__ref& e) {
    // The state is set first, so no later update advances the sequence.
    state = kFailed;
    java_lang_String__ref reason =
        platformStringToJavaString((std::string("splash: ") + what + " failed: ").c_str())
            ->concat(e->messageOrClassName());
    ovix_System::reportFailure(reason);
    return false;
  }
}

void ovix_SplashScreen::update() {
  ovix_Display__ref display = ovix_Display::instance.ref();
  auto sinceStart = [this] {
    // The subtraction is unsigned, so it stays right across a wrap of the 32-bit clock.
    return static_cast<jint>(static_cast<uint32_t>(now()) - static_cast<uint32_t>(startTime));
  };
  jint elapsed = sinceStart();
  switch (state) {
    case kFading: {
      // A counter starting at 0 draws steps 0 to 9; on the next update it reads 10, and the next
      // state then runs in that same update.
      const jint done = fadeCounter++;
      if (done >= fadeSteps) {
        state = nextState;
        update();
      }
      break;
    }
    // One update is spent here, so loading steps begin only on the update after.
    case kFirstFrame:
      state = kFirstPicture;
      break;
    case kFirstPicture:
      // One loading step per frame during the first second; whether it finished is
      // asked again in the loading state.
      if (elapsed <= kFirstSecond && display) {
        if (!guarded("a loading step", [&] { display->loadStep(); })) return;
        elapsed = sinceStart();
      }
      if (elapsed >= kFirstPictureMillis) startFade(0, 255, 0, kSwitch);
      break;
    case kSwitch:
      // Cover mode over a background of 0.
      showImage(ovix_UITheme::splashSecondImage, 2, 0);
      startFade(255, 0, 1, kLoading);
      // From here the wait is timed from the switch, loading time included.
      startTime = now();
      break;
    case kLoading: {
      bool loaded = true;
      // With no display, loaded stays true and the loading state ends at once.
      if (display && !guarded("a loading step", [&] { loaded = display->loadStep(); })) return;
      if (loaded) {
        state = kWaiting;
        if (display) display->onLoaded();
      }
      break;
    }
    case kWaiting:
      if (elapsed >= kSecondPictureMillis) {
        state = kIdle;
        // kIdle is set first, so the first screen is made once; a failure then turns it into
        // kFailed.
        if (display) guarded("the first screen", [&] { display->createFirstScreen(); });
      }
      break;
    default:
      break;
  }
}

void ovix_SplashScreen::paint() {
  // The background colour is cleared every frame, even when there is no picture.
  ovix_GL::clear(background);
  // A picture whose texture is gone is skipped, but the fade is still drawn.
  if (picture && !picture->isTextureGone()) picture->drawWithTransformF(transform);
  if (state != kFading) return;
  const jint alpha = ovix_MathUtil::interpolate(fadeFrom, fadeTo, fadeCounter, fadeSteps);
  // The alpha goes in the top byte over zero colour bits, so the fade covers the screen in black.
  ovix_Graphics2D::fillRect(static_cast<jint>(static_cast<uint32_t>(alpha) << 24), 0, 0,
                            static_cast<float>(ovix_Display::virtualWidth),
                            static_cast<float>(ovix_Display::virtualHeight));
}
