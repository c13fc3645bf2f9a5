// The banner that closes a battle: the screen dims to black over 20 frames and the
// winner's picture stands in the middle of the screen with the result text in it. It
// stays until the battle is left.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/core/battle/Forward.h"
#include "runtime/Object.h"

struct game_BattleEndBanner : java_lang_Object {
  OVIX_CLASS(game_BattleEndBanner, java_lang_Object)

  // Atlas images of a win of side 1 and of side 0; the text's font.
  static constexpr jint kSide1Image = 64;
  static constexpr jint kSide0Image = 65;
  static constexpr jint kFont = 3;
  static constexpr jint kEndAlpha = 153;
  static constexpr jint kFadeFrames = 20;

  // Visible, the dim starting from 0; the text laid out in a sprite of font 3 (made on
  // first use), the picture of the winning side.
  void show(jint winner, const java_lang_String__ref& text);
  // One frame: the dim, then the picture and the text at the centre.
  void paint();
  // The dim's alpha at the current frame count.
  jint dimAlpha() const;

  ovix_Image__ref image;
  ovix_TextSprite__ref textSprite;
  bool visible = false;
  jint frameCount = 0;
  jint startAlpha = 0;
  jint endAlpha = 0;
  jint fadeFrames = 0;
};
