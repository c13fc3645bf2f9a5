// A widget drawing an entry of the engine's sprite-quad table, chosen by a 16-bit index
// of its record. The quad is shared, so its colour and frame are set before every draw.
// Pooled.
#pragma once

#include "engine/graphics/SpriteQuad.h"
#include "game/core/scene/Widget.h"

struct game_ImageWidget : game_PooledWidget<game_ImageWidget> {
  OVIX_CLASS(game_ImageWidget, game_Widget)

  // Makes the class prototype, the owner of the pool that copies come from.
  static void clinit();

  // The widget fields, then the s16 index of the quad (null outside the table).
  void read(const ovix_DataReader__ref& reader) override;
  // The prototype's quad, frame 0, the widget fields.
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // While visible, the quad in the widget's colour through the transform;
  // nothing without a quad.
  void paint() override;

  // Not owned: the table keeps it.
  ovix_SpriteQuad__ref quad;
  jint quadFrame = 0;

  static StaticRef<game_ImageWidget__ref> prototype;
};
