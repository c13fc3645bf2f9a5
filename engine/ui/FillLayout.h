// Every child fills the container's padded area; the children overlap. Children that
// carry the very object ovix_Style::NONE keep their bounds.
#pragma once

#include "engine/ui/Layout.h"

struct ovix_FillLayout : ovix_Layout {
  OVIX_CLASS(ovix_FillLayout, ovix_Layout)

  // The offered size.
  void preferredSize(const ovix_Container__ref& container, const ovix_Rect__ref& size,
                     jint maxWidth, jint maxHeight) override;
  void doLayout(const ovix_Container__ref& container) override;
};
