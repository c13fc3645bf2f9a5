// A widget drawing a picture decoded from the file the master data file's name table
// names at its index; decoded at the first start and kept, also across pooling.
// Pooled.
#pragma once

#include "game/core/scene/Widget.h"

struct game_ResourceWidget : game_PooledWidget<game_ResourceWidget> {
  OVIX_CLASS(game_ResourceWidget, game_Widget)

  // Makes the class prototype, the owner of the pool that copies come from.
  static void clinit();

  // The widget fields, then the s16 index of the name.
  void read(const ovix_DataReader__ref& reader) override;
  // The prototype's index and widget fields; the picture held stays.
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // Decodes the picture when none is held. An index outside the name table or
  // a file that cannot be decoded leaves it without one: it draws nothing.
  void start() override;
  // While visible, the picture in the widget's colour through the transform.
  void paint() override;

  jint imageId = 0;
  ovix_Drawable__ref drawable;

  static StaticRef<game_ResourceWidget__ref> prototype;
};
