// An empty placeholder; with a weighted style in a linear layout it takes the free space.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_Spacer : ovix_Widget {
  OVIX_CLASS(ovix_Spacer, ovix_Widget)

  // (1, 1).
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  void paint() override {}
};
