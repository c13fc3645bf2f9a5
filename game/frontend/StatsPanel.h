// The versus screen's statistics panel: the player's name, level and level icon, six
// labelled counters and, under a rule, the rating, on a translucent box of fixed width.
// It only lays out and draws; the versus screen fills it and places it.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/frontend/Forward.h"

OVIX_REF_ARRAY(game_StatsRow);

struct game_StatsPanel : ovix_Loadable {
  OVIX_CLASS(game_StatsPanel, ovix_Loadable)

  static constexpr jint kWidth = 380;
  static constexpr jint kRows = 6;
  static constexpr jint kBoxColour = static_cast<jint>(0xCC000000);
  static constexpr jint kRuleColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kNameColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kLevelColour = static_cast<jint>(0xFFFFB200);
  static constexpr jint kRowColour = static_cast<jint>(0xFF12A9DC);
  static constexpr jint kRatingColour = static_cast<jint>(0xFFFF9C00);
  // Level icons: levels 0-9, 10-19, 20 and above.
  static constexpr jint kImageLevelLow = 21;
  static constexpr jint kImageLevelMid = 22;
  static constexpr jint kImageLevelHigh = 23;

  // The texts and rows from font 0 (none without it), and the height they need.
  game_StatsPanel();

  static jint getWidth() { return kWidth; }
  jint getHeight() const { return height; }
  // The image shown beside a level.
  static jint levelImage(jint level);

  void setData(const java_lang_String__ref& name, jint level, jint wins, jint losses,
               jint unfinished, jint streak, jint rating, jint highestRating);
  // Top-left corner at (x, y).
  void paint(jint x, jint y);

  jint height = 0;
  bool levelShown = false;
  ovix_TextSprite__ref nameText;
  ovix_TextSprite__ref levelText;
  ovix_Image__ref levelIcon;
  game_StatsRow__array__ref rows;
  game_StatsRow__ref ratingRow;
};
