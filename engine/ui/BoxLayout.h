// Equal cells side by side (horizontal) or one above the other (vertical), with a
// spacing between them. Every container starts with the shared horizontal instance.
#pragma once

#include "engine/ui/Layout.h"

struct ovix_BoxLayout : ovix_Layout {
  OVIX_CLASS(ovix_BoxLayout, ovix_Layout)

  static constexpr jint kHorizontal = 1;
  static constexpr jint kVertical = 2;

  // HORIZONTAL, VERTICAL and the measuring rectangle.
  static void clinit();

  ovix_BoxLayout(jint spacing, jint orientation) : spacing(spacing), orientation(orientation) {}

  // n cells of the largest child's size, with the spacing between them.
  void preferredSize(const ovix_Container__ref& container, const ovix_Rect__ref& size,
                     jint maxWidth, jint maxHeight) override;
  void doLayout(const ovix_Container__ref& container) override;

  jint spacing;
  jint orientation;

  static StaticRef<ovix_BoxLayout__ref> HORIZONTAL;
  static StaticRef<ovix_BoxLayout__ref> VERTICAL;
  static StaticRef<ovix_Rect__ref> measureSize;
};
