// Full-screen pictures of the game data shown one at a time, centred on a plain
// background: a tap or the fire key cross-fades to the next one (thirteen frames), and
// after the last one, or at once on back, the next screen becomes current. An entry of
// the game data's object table (type id 68); a plain screen that paints and takes its
// input itself.
#pragma once

#include "engine/core/Displayable.h"
#include "engine/graphics/Forward.h"
#include "game/core/pages/Forward.h"

struct game_SlideshowScreen : ovix_Displayable {
  OVIX_CLASS(game_SlideshowScreen, ovix_Displayable)

  static constexpr jint kKeyFire = 7;
  static constexpr jint kFadeStep = 20;
  // The fade ends after the frame that painted a level above this.
  static constexpr jint kLastFadeLevel = 234;

  // A presence bit, the background colour (s32) when it is set, then the pictures'
  // name-table entries (a short array).
  void read(const ovix_DataReader__ref& reader) override;
  // Loads the pictures afresh and starts at the first. An entry outside the name table
  // or a file that does not decode leaves its picture out.
  void activate() override;
  // Back to the first picture; the pictures' textures are freed.
  void deactivate() override;
  void paint() override;
  // Leaves, whatever picture is shown.
  void onBack() override;
  void keyPressed(jint key) override;
  void pointerReleased(jint x, jint y) override;

  // The screen made current when the slideshow ends; the screen that shows it sets it.
  void setNextScreen(const ovix_Displayable__ref& screen) { nextScreen = screen; }
  // Nothing while fading; past the last picture, leaves; else starts the fade.
  void advance();
  // To the next screen, or without one back to the parent; with neither, nothing.
  void leave();

  ovix_Displayable__ref nextScreen;
  jint backgroundColour = 0;
  short__array__ref imageIds;
  ovix_Image__array__ref images;
  jint index = 0;
  jint fadeLevel = 0;
  bool fading = false;
};
