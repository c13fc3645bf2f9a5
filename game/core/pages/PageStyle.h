// How a page lays out its elements: the two font sets of its texts (font, opaque
// colour, spacing) and the spacing of its spacers, with the three layout styles built
// from them. Shared by many pages; an entry of the game data's object table.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/ui/Forward.h"
#include "game/core/pages/Forward.h"

struct game_PageStyle : ovix_Loadable {
  OVIX_CLASS(game_PageStyle, ovix_Loadable)

  // Font 1 (s16), colour 1 (s32), spacing 1 (s16 percent of font 1's line height), font
  // 2, colour 2, spacing 2 and the spacer spacing (percent of font 2's line height).
  // Colours are made opaque. A font number with no font is refused
  // (IllegalArgumentException): the line height and the labels need the font.
  void read(const ovix_DataReader__ref& reader) override;

  // line height x percent / 100 in 32-bit arithmetic, truncated toward zero.
  static jint spacing(jint lineHeight, jint percent) noexcept;

  ovix_Font__ref font1;
  jint colour1 = 0;
  jint spacing1 = 0;
  ovix_Font__ref font2;
  jint colour2 = 0;
  jint spacing2 = 0;
  jint spacerSpacing = 0;
  // Centred horizontally, at the top, with one spacing above and below.
  ovix_Style__ref textStyle2;
  ovix_Style__ref textStyle1;
  ovix_Style__ref spacerStyle;
};
