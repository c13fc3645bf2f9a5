// The widget that shows a radial shape: placed from its design position (1024 x 600)
// for the current screen size, drawn through its transform in its colour with the alpha
// cleared, so the shape's parts add their light to the screen. The shape is shared with
// other effects and built by the first of them to start.
#pragma once

#include "game/core/scene/Widget.h"

struct game_RadialEffect : game_Widget {
  OVIX_CLASS(game_RadialEffect, game_Widget)

  // The widget fields, then the shape's table reference (refused with an
  // IllegalArgumentException naming the field unless it is a radial shape); the position
  // read is the design position.
  void read(const ovix_DataReader__ref& reader) override;
  // Placed for the current size, the colour's alpha cleared, the shape built.
  void start() override;
  // Placed from the design position for the current size, whatever the old
  // size, so that a timeline's rescale after start does not move it a second time.
  void rescale(jint oldWidth, jint oldHeight) override;
  // The shape through the transform in the colour; the visible flag is not used.
  void paint() override;

  // The design position for the current virtual size.
  void placeForScreen();

  jint designX = 0;
  jint designY = 0;
  game_RadialShape__ref shape;
};
