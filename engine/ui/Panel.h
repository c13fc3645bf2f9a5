// The focusable container that buttons and list items are built from: it paints the
// press highlight under its children, and can be marked as the selected item.
#pragma once

#include "engine/ui/Container.h"

struct ovix_Panel : ovix_Container {
  OVIX_CLASS(ovix_Panel, ovix_Container)

  // Focusable, stretched over its cell.
  ovix_Panel();

  // The press highlight, then the children.
  void paint() override;

  bool isSelected() const noexcept { return selected; }
  void setSelected(bool s) noexcept { selected = s; }

  bool selected = false;
};
