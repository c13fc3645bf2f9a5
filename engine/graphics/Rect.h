// An integer rectangle (position and size) used by clipping and layout; a mutable value
// reused as scratch.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_Rect : ovix_Object {
  OVIX_CLASS(ovix_Rect, ovix_Object)

  void set(jint x, jint y, jint width, jint height) noexcept;
  // Another ovix_Rect with the same four fields (or this one).
  bool equals(const java_lang_Object__ref& other) override;
  bool equalsValues(jint x, jint y, jint width, jint height) const noexcept;
  // True for the same object; otherwise when the interiors overlap (touching edges do
  // not count).
  bool intersects(const ovix_Rect__ref& other) const noexcept;
  // This rectangle becomes the intersection of a and b (either may be this one); the
  // fields are stored even when empty. True when width and height are both above 0.
  bool setIntersection(const ovix_Rect__ref& a, const ovix_Rect__ref& b) noexcept;

  jint x = 0;
  jint y = 0;
  jint width = 0;
  jint height = 0;
};
