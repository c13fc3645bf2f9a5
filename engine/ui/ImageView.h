// One drawable (an image or a text drawable) centred in the widget's bounds, drawn in
// the view's colour. A null drawable measures (0, 0) and draws nothing.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_ImageView : ovix_Widget {
  OVIX_CLASS(ovix_ImageView, ovix_Widget)

  // The drawable's size, whatever the offer.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  // The view's colour is set on the drawable just before it draws, so a drawable shared
  // by several views takes each one's colour in turn.
  void paint() override;

  void setImage(const ovix_Drawable__ref& d) { drawable = d; }
  void setColor(jint argb) noexcept { color = argb; }

  jint color = -1;
  ovix_Drawable__ref drawable;
};
