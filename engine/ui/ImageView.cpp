/*
 * Shows one drawable, tinted with the widget's colour and centred in its bounds shifted by the
 * origin offsets; the preferred size is the drawable's size.
 */
#include "engine/ui/ImageView.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Rect.h"
#include "runtime/Arith.h"

void ovix_ImageView::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  // The rect's x and y carry width and height here.
  size->x = drawable ? drawable->getWidth() : 0;
  size->y = drawable ? drawable->getHeight() : 0;
}

void ovix_ImageView::paint() {
  ovix_Drawable__ref d = drawable;
  if (!d) return;
  d->setColor(color);
  d->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter,
                  static_cast<float>(x + originX + arith::div(width, 2)),
                  static_cast<float>(y + originY + arith::div(height, 2)));
}
