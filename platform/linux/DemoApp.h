// The program's default application until the game's boot replaces it: a small toolkit
// demo beside the pointer application. It shows the splash with the theme's two
// pictures, loads the bundle one step per frame (text table, sprite sheets and fonts;
// the image atlas and the animation bank; the game data, then the theme's fonts,
// colours and paddings), asks
// the first-start question of the text table, and its answer shows the pointer screen.
#pragma once

#include "engine/ui/Forward.h"
#include "platform/linux/PointerApp.h"

OVIX_REF(ovix_DemoApp, ovix_PointerApp);

struct ovix_DemoApp : ovix_PointerApp {
  OVIX_CLASS(ovix_DemoApp, ovix_PointerApp)

  // The theme's picture numbers for the splash.
  static constexpr jint kLogoImage = 77;
  static constexpr jint kPictureImage = 79;
  static constexpr jint kFirstStartGroup = 2;

  ovix_DemoApp();
  ~ovix_DemoApp() override;

  // The base theme with the splash's pictures, then the splash, current at once.
  void start() override;
  // One loading step; true once everything is loaded.
  bool loadStep() override;
  // The first-start question.
  void createFirstScreen() override;
  // The virtual screen by the engine's profiles.
  void setupScreen() override { ovix_Display::setupScreen(); }
  // The question's answer (either one): the pointer screen.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  jint step = 0;
  ovix_DialogScreen__ref question;
  // What the question holds instead of the application, which holds the question.
  ovix_EventRelay__ref relay;
};
