// The engine's own minimal application: one screen that draws a filled rectangle where
// the pointer is (or last was; at first, the middle). It also counts its pauses and
// resumes, so tests can drive the lifecycle through it. Its object factory is the game's;
// the program has it load the bundle's fonts, atlas, animation bank and game data at
// start.
#pragma once

#include "engine/core/Display.h"
#include "engine/core/Displayable.h"

OVIX_REF(ovix_PointerApp, ovix_Display);
OVIX_REF(ovix_PointerScreen, ovix_Displayable);

struct ovix_PointerScreen : ovix_Displayable {
  OVIX_CLASS(ovix_PointerScreen, ovix_Displayable)

  static constexpr jint kBackground = static_cast<jint>(0xFF203040u);
  static constexpr jint kRectangle = static_cast<jint>(0xFFFFC020u);
  static constexpr jint kPressedRectangle = static_cast<jint>(0xFF20E060u);
  static constexpr jint kHalfSize = 24;  // virtual pixels

  void paint() override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;

  bool down = false;
  jint x = 0;
  jint y = 0;
  jint presses = 0;
  jint releases = 0;
  jint drags = 0;
};

struct ovix_PointerApp : ovix_Display {
  OVIX_CLASS(ovix_PointerApp, ovix_Display)

  // With loadsContent, the bundle's content loads before the first screen; a failure
  // passes on (start-up fails with its reason).
  void start() override;
  void pause() override;
  void resume() override;
  // The game's type-id factory.
  ovix_Loadable__ref createObject(jint typeId) override;
  // The virtual screen is the render target itself.
  void setupScreen() override;

  ovix_PointerScreen__ref screen;
  jint pauses = 0;
  jint resumes = 0;

  // Set by the program; tests boot without the content unless they ask for it.
  static bool loadsContent;

 private:
  // Sprite sheets, fonts, image atlas and animation bank with their pages, then the
  // game data, in the game's loading order.
  static void loadContent();
};
