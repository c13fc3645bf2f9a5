/*
 * Finds the screen bounds of a rectangle under a 16.16 affine transform by mapping its centre and
 * adding up how far its half sizes can reach along each axis.
 */
#include "engine/graphics/Geom.h"

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/Rect.h"
#include "runtime/Arith.h"

void ovix_Geom::centreAndExtents(const ovix_AffineFP__ref& t, jint x0, jint y0, jint x1,
                                 jint y1, jint& cx, jint& cy, jint& ex, jint& ey) noexcept {
  const ovix_AffineFP& m = *t;
  jint mx = (x0 + x1) / 2;
  jint my = (y0 + y1) / 2;
  jint hw = (x1 - x0) / 2;
  jint hh = (y1 - y0) / 2;
  cx = m.tx + ovix_FP::mul(m.a, mx) + ovix_FP::mul(m.b, my);
  cy = m.ty + ovix_FP::mul(m.c, mx) + ovix_FP::mul(m.d, my);
  // Summing absolute contributions makes each extent cover all four transformed corners, so a
  // rotated or flipped box stays enclosed.
  ex = ovix_FP::abs(ovix_FP::mul(m.a, hw)) + ovix_FP::abs(ovix_FP::mul(m.b, hh));
  ey = ovix_FP::abs(ovix_FP::mul(m.c, hw)) + ovix_FP::abs(ovix_FP::mul(m.d, hh));
}

void ovix_Geom::transformBounds(const ovix_Rect__ref& out, const ovix_AffineFP__ref& t, jint x0,
                                jint y0, jint x1, jint y1) {
  jint cx, cy, ex, ey;
  centreAndExtents(t, x0, y0, x1, y1, cx, cy, ex, ey);
  // The top-left corner is the centre minus the extents, and a left shift by one doubles each
  // extent into a full size.
  out->set(cx - ex, cy - ey, arith::shl(ex, 1), arith::shl(ey, 1));
}
