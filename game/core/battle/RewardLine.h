// One card line of the battle's info panel: a band (atlas image 12) with a name, an
// optional rank icon, a count and a value each behind a small frame image, and a wrapped
// description below; colours and frames follow the tier of what it describes. The
// battle fills the lines with unit, symbol and item cards.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/core/battle/Forward.h"

OVIX_REF_ARRAY(game_RewardLine);

struct game_RewardLine : ovix_Loadable {
  OVIX_CLASS(game_RewardLine, ovix_Loadable)

  // Atlas images: the band and the first rank icon (rank r shows image 15 + r).
  static constexpr jint kBandImage = 12;
  static constexpr jint kFirstRankImage = 15;
  // Where the count and the value stand, from the line's left edge.
  static constexpr jint kCountX = 350;
  static constexpr jint kValueX = 410;
  static constexpr jint kTextInset = 8;
  // The font of every text of the line.
  static constexpr jint kFont = 0;

  // The multiplier's letter, made once.
  static void clinit();

  // Makes the four text sprites from kFont.
  void init();
  // The tier's colours and frames (tiers outside 0-3 take the nearest), the rank icon
  // (none for a negative rank), the name, the description wrapped to the band's width
  // less 16; count and value emptied.
  void setLook(jint tier, const java_lang_String__ref& name,
               const java_lang_String__ref& description, jint rank);
  // setLook, then the count when above 0, and the amount when above 0, preceded by the
  // multiplier and an x when the multiplier is above 1.
  void set(jint tier, const java_lang_String__ref& name, const java_lang_String__ref& description,
           jint rank, jint count, jint multiplier, jint amount);
  // Lays the shared text builder out in the count or the value sprite.
  void setCountText(const ovix_StringBuilder__ref& text);
  void setValueText(const ovix_StringBuilder__ref& text);
  jint getHeight() const noexcept { return height; }
  // The line with its top-left corner at (x, y).
  void paintLine(jint x, jint y);

  jint height = 0;
  ovix_Image__ref frameA;
  ovix_Image__ref frameB;
  ovix_Image__ref rankIcon;
  ovix_TextSprite__ref nameSprite;
  ovix_TextSprite__ref countSprite;
  ovix_TextSprite__ref valueSprite;
  ovix_TextSprite__ref descriptionSprite;
  // The description colour, with which the rank icon is drawn.
  jint rankColour = -1;

  static StaticRef<java_lang_String__ref> timesText;
};
