/*
 * Panels start focusable with the shared fill style, and paint the highlight beneath their
 * children.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/Style.h"

ovix_Panel::ovix_Panel() {
  focusable = true;
  style = ovix_Style::FILL.ref();
}

void ovix_Panel::paint() {
  drawPressHighlight(*this);
  ovix_Container::paint();
}
