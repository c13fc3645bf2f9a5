/*
 * Equality of 16.16 points compares x and y after an instance check.
 */
#include "engine/graphics/PointFP.h"

bool ovix_PointFP::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_PointFP>(other)) return false;
  const auto* p = static_cast<const ovix_PointFP*>(other.get());
  return p->x == x && p->y == y;
}
