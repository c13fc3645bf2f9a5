/*
 * Integer rectangle operations: value equality, overlap tests and intersection, each working on
 * the plain fields.
 */
#include "engine/graphics/Rect.h"

#include <algorithm>

void ovix_Rect::set(jint nx, jint ny, jint w, jint h) noexcept {
  x = nx;
  y = ny;
  width = w;
  height = h;
}

bool ovix_Rect::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_Rect>(other)) return false;
  if (other.get() == this) return true;
  const auto* r = static_cast<const ovix_Rect*>(other.get());
  return equalsValues(r->x, r->y, r->width, r->height);
}

bool ovix_Rect::equalsValues(jint nx, jint ny, jint w, jint h) const noexcept {
  return x == nx && y == ny && width == w && height == h;
}

bool ovix_Rect::intersects(const ovix_Rect__ref& other) const noexcept {
  if (other.get() == this) return true;
  const ovix_Rect& o = *other;
  // Strict comparisons: (0, 0, 10, 10) and (10, 0, 5, 5) share an edge, and 10 < 10 fails, so the
  // result is false.
  return o.x < x + width && o.y < y + height && x < o.x + o.width && y < o.y + o.height;
}

bool ovix_Rect::setIntersection(const ovix_Rect__ref& a, const ovix_Rect__ref& b) noexcept {
  jint left = std::max(a->x, b->x);
  jint top = std::max(a->y, b->y);
  jint right = std::min(a->x + a->width, b->x + b->width);
  jint bottom = std::min(a->y + a->height, b->y + b->height);
  set(left, top, right - left, bottom - top);
  return width > 0 && height > 0;
}
