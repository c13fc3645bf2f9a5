// Geometry tests for culling and hit tests, and the screen bounds of a rectangle under a
// 16.16 transform.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Geom : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Geom, java_lang_Object)

  // The bounds of (x0, y0)-(x1, y1) under t into out: x, y the top-left corner, width and
  // height twice the half extents; all 16.16.
  static void transformBounds(const ovix_Rect__ref& out, const ovix_AffineFP__ref& t, jint x0,
                              jint y0, jint x1, jint y1);
  // Two rectangles given by their edges overlap or touch.
  static bool intersects(jint l1, jint t1, jint r1, jint b1, jint l2, jint t2, jint r2,
                         jint b2) noexcept {
    return l1 <= r2 && l2 <= r1 && t1 <= b2 && t2 <= b1;
  }
  // A point inside a rectangle of position and size; right and bottom edges excluded.
  static bool contains(jint px, jint py, jint x, jint y, jint w, jint h) noexcept {
    return x <= px && px < x + w && y <= py && py < y + h;
  }

  // The transformed centre (cx, cy) and the bounds' half extents (ex, ey).
  static void centreAndExtents(const ovix_AffineFP__ref& t, jint x0, jint y0, jint x1, jint y1,
                               jint& cx, jint& cy, jint& ex, jint& ey) noexcept;
};
