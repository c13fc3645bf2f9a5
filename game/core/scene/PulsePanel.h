// The menu button of the game's menu skin: a panel whose first child is its caption
// label. While the player moves through a menu with keys and this panel is the selected
// item, the caption fades in and out by the keyframe curve at entry 52 of the game data,
// in step with every other pulsing panel (the display's frame counter drives it);
// otherwise the caption is opaque white.
#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/Panel.h"
#include "game/core/scene/Forward.h"

struct game_PulsePanel : ovix_Panel {
  OVIX_CLASS(game_PulsePanel, ovix_Panel)

  // The object-table entry of the pulse's curve.
  static constexpr jint kCurveEntry = 52;

  // The panel's layout, then child 0 becomes the pulsing label when it is a label (of
  // any label class); another first child keeps the label found before.
  void layout() override;
  // The label's colour for this frame, then the panel's paint.
  void paint() override;

  // Opaque white, or the curve's first value at this frame as the alpha of white while
  // key navigation is on and the panel is selected. The value is taken within 0 to 1.0:
  // quadratic and cubic curves overshoot between their keys, and a value outside would
  // wrap the alpha. Without a curve at the entry the tint stays white.
  jint pulseTint() const;

  ovix_Label__ref pulseLabel;
  // The caption's width in its font, which the menu skin notes when it makes the entry
  // and reads back to size the entry list.
  jint captionWidth = 0;
};
