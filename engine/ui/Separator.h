// A one-pixel horizontal line along the top edge of its bounds, as wide as its cell.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_Separator : ovix_Widget {
  OVIX_CLASS(ovix_Separator, ovix_Widget)

  // (the offered width, 1).
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  void paint() override;

  void setColor(jint argb) noexcept { color = argb; }

  jint color = -1;
};
