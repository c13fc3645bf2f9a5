// The battle's info panel: up to five card lines over a frame (atlas image 24) centred
// on the screen and stretched downward to the lines' height, with the line under it that
// says how to close it.
#pragma once

#include "engine/text/Forward.h"
#include "game/core/battle/Forward.h"
#include "runtime/Object.h"

struct game_InfoLinesPanel : java_lang_Object {
  OVIX_CLASS(game_InfoLinesPanel, java_lang_Object)

  static constexpr jint kFrameImage = 24;
  static constexpr jint kLineGap = 16;
  static constexpr jint kMargin = 24;
  static constexpr jint kTopInset = 8;

  // n lines, each with its text sprites.
  explicit game_InfoLinesPanel(jint n);

  bool hasItems() const noexcept { return count > 0; }
  // Line i; null outside the lines.
  game_RewardLine__ref itemAt(jint i) const;
  // Shows the first n lines (clamped to the lines there are); the height is the lines'
  // heights with a gap after each, plus the margin, and at least the frame's.
  void setCount(jint n);
  // The card's top on the screen: the frame's, centred, or higher where the card and its
  // closing line would reach below `floor`; 0 without the frame.
  jint cardTop() const;
  // Nothing while no line shows.
  void paint();

  jint height = 0;
  jint count = 0;
  // What the card and its closing line keep above (the battle's item row); 0 for the
  // screen's bottom.
  jint floor = 0;
  game_RewardLine__array__ref lines;
  // The closing line (game_ClosingLine), made when lines first show.
  ovix_TextSprite__ref closingLine;
};
