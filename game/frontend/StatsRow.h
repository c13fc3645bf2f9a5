// One label and value line of the statistics panel: the label drawn from the left edge,
// the value in decimal up to the right edge, each in its own colour.
#pragma once

#include "engine/text/Forward.h"
#include "game/frontend/Forward.h"
#include "runtime/Object.h"

struct game_StatsRow : java_lang_Object {
  OVIX_CLASS(game_StatsRow, java_lang_Object)

  // Both sprites from the font (none without a font); the label laid out when given.
  game_StatsRow(const java_lang_String__ref& label, const ovix_Font__ref& font, jint labelColour,
                jint valueColour);

  void setLabel(const java_lang_String__ref& text);
  void setValue(jint value);
  // Label top-left at (left, y), value top-right at (right, y).
  void paint(jint y, jint left, jint right);

  ovix_TextSprite__ref label;
  ovix_TextSprite__ref value;
};
