// A widget drawing whatever drawable its owner hands it; the 16-bit id of its record is
// carried for the owner and not resolved here. Pooled.
#pragma once

#include "game/core/scene/Widget.h"

struct game_DrawableWidget : game_PooledWidget<game_DrawableWidget> {
  OVIX_CLASS(game_DrawableWidget, game_Widget)

  // Makes the class prototype, the owner of the pool that copies come from.
  static void clinit();

  // The widget fields, then the s16 id.
  void read(const ovix_DataReader__ref& reader) override;
  // The prototype's id and widget fields; the drawable held stays.
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // While visible, the drawable in the widget's colour through the transform.
  void paint() override;

  jint imageId = 0;
  ovix_Drawable__ref drawable;

  static StaticRef<game_DrawableWidget__ref> prototype;
};
