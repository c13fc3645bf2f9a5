// The line under a modal card (a hint, a notice, a result) that says how to close it,
// in the words and letters of the battle's end banner: white, font 0, centred below the
// card, and kept on the screen when the card reaches near its bottom.
#pragma once

#include "engine/text/Forward.h"
#include "runtime/Object.h"

struct game_ClosingLine {
  static constexpr jint kFont = 0;
  static constexpr jint kGap = 12;

  // The line's sprite; null without the font (game data lacking it).
  static ovix_TextSprite__ref create();
  // Where the line's top stands under a card ending at `cardBottom`.
  static jint top(const ovix_TextSprite__ref& line, jint cardBottom);
  // Nothing without a sprite. Allocates nothing.
  static void paint(const ovix_TextSprite__ref& line, jint cardBottom);
};
