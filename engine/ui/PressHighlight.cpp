/*
 * Paints the highlight as a rectangle 2*l wide centred on the widget with a cap at each end, and
 * leaves any mesh rebuild to a posted task, so build never uploads from inside the paint that
 * found the wrong height.
 */
#include "engine/ui/PressHighlight.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/System.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/ui/PillMesh.h"
#include "engine/ui/Widget.h"
#include "runtime/Arith.h"

ovix_PressHighlight::ovix_PressHighlight() : mesh(make<ovix_PillMesh>()) {}

void ovix_PressHighlight::draw(ovix_Widget& widget, jint pressTime) {
  // t is the press's age in game milliseconds, so a held widget keeps its highlight however old
  // the press is.
  const jint t = ovix_Display::gameTime - pressTime;
  if (!(t < kShowMillis || widget.pressed)) return;
  const jint h = widget.getHeight();
  if (!mesh->isBuilt() || mesh->getHeight() != h) {
    pendingHeight = h;
    // One queued build serves every widget painted before it runs.
    if (!buildPosted) {
      // Set before posting, so later widgets in the same frame only overwrite pendingHeight and
      // the last height asked for is the one built.
      buildPosted = true;
      ovix_System::post(ovix_Object__ref(this));
    }
    return;
  }
  const jint half = arith::div(widget.getWidth(), 2);
  // t is capped at kGrowMillis, so l stops changing 96 ms after the press.
  const jint l = ovix_MathUtil::interpolate(0, half, std::min(t, kGrowMillis), kGrowMillis);
  const float left = static_cast<float>(widget.getX() + ovix_Widget::originX + half - l);
  const float top = static_cast<float>(widget.getY() + ovix_Widget::originY);
  ovix_Graphics2D::fillRect(kColor, left, top, static_cast<float>(2 * l), static_cast<float>(h));
  // The left cap is the mesh mirrored at the rectangle's left edge; the right cap starts at its
  // right edge.
  mesh->draw(kColor, left, top, -1.0f);
  mesh->draw(kColor, left + static_cast<float>(2 * l), top, 1.0f);
}

void ovix_PressHighlight::run() {
  buildPosted = false;
  // The radius is a third of the height: a 48-pixel widget gets caps of radius 16.
  mesh->build(pendingHeight, arith::div(pendingHeight, 3));
}
