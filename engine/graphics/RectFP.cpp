/*
 * Formats 16.16 rectangles through the float edge text, and builds transformed bounds from a
 * centre and half extents.
 */
#include "engine/graphics/RectFP.h"

#include "engine/graphics/FP.h"
#include "engine/graphics/Geom.h"
#include "engine/graphics/RectF.h"

java_lang_String__ref ovix_RectFP::toString() {
  return rectEdgesText(ovix_FP::toFloat(left), ovix_FP::toFloat(top), ovix_FP::toFloat(right),
                       ovix_FP::toFloat(bottom));
}

void ovix_RectFP::setTransformedBounds(const ovix_AffineFP__ref& t, jint x0, jint y0, jint x1,
                                       jint y1) {
  jint cx, cy, ex, ey;
  ovix_Geom::centreAndExtents(t, x0, y0, x1, y1, cx, cy, ex, ey);
  // Each edge is the centre plus or minus its half extent, so the box is symmetric about the
  // centre.
  left = cx - ex;
  top = cy - ey;
  right = cx + ex;
  bottom = cy + ey;
}
