// A 16.16 rectangle given by its edges (bounds of animation frames and of transformed
// rectangles); a mutable scratch value.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_RectFP : java_lang_Object {
  OVIX_CLASS(ovix_RectFP, java_lang_Object)

  java_lang_String__ref toString() override;

  jint getWidth() const noexcept { return right - left; }
  jint getHeight() const noexcept { return bottom - top; }
  // Truncating towards zero: (-3 + 0) / 2 is -1.
  jint getCenterX() const noexcept { return (left + right) / 2; }
  jint getCenterY() const noexcept { return (top + bottom) / 2; }
  // All four edges inclusive.
  bool contains(jint x, jint y) const noexcept {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  // The axis-aligned bounds of (x0, y0)-(x1, y1) under t, exact up to the truncation of
  // the half extents.
  void setTransformedBounds(const ovix_AffineFP__ref& t, jint x0, jint y0, jint x1, jint y1);

  jint left = 0;
  jint top = 0;
  jint right = 0;
  jint bottom = 0;
};
