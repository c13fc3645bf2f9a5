// The banner that closes a battle: the screen dims to black over 20 frames and the
// result's picture stands in the middle of the screen with the result text in it; once
// dimmed, a line below it says how to go on. It stays until the battle is left.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/core/battle/Forward.h"
#include "runtime/Object.h"

struct game_BattleEndBanner : java_lang_Object {
  OVIX_CLASS(game_BattleEndBanner, java_lang_Object)

  // Atlas images of a defeat and of a victory of the player of this device (where both
  // sides play here: of side 1's win and of side 0's); the text's font.
  static constexpr jint kDefeatImage = 64;
  static constexpr jint kVictoryImage = 65;
  static constexpr jint kFont = 3;
  static constexpr jint kEndAlpha = 153;
  static constexpr jint kFadeFrames = 20;

  // Visible, the dim starting from 0; the text laid out in a sprite of font 3 (made on
  // first use), the picture of `seen`: 0 the player's win (or side 0's), 1 the other's.
  void show(jint seen, const java_lang_String__ref& text);
  // One frame: the dim, then the picture and the text at the centre, and the line
  // below them once the dim is complete.
  void paint();
  // The dim's alpha at the current frame count.
  jint dimAlpha() const;
  // The top of the line below the picture, on a screen of height h.
  jint hintTop(jint h) const;

  ovix_Image__ref image;
  ovix_TextSprite__ref textSprite;
  // The text laid out in the text sprite; null while none is.
  java_lang_String__ref shownText;
  // The line under the picture that says how to go on (game_ClosingLine).
  ovix_TextSprite__ref hintSprite;
  bool visible = false;
  jint frameCount = 0;
  jint startAlpha = 0;
  jint endAlpha = 0;
  jint fadeFrames = 0;
};
