// A 16.16 point (a part's position in an animation frame); a mutable scratch value.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_PointFP : ovix_Object {
  OVIX_CLASS(ovix_PointFP, ovix_Object)

  jint hashCode() override { return x ^ y; }
  // Another point with the same x and y; false for null.
  bool equals(const java_lang_Object__ref& other) override;

  jint x = 0;
  jint y = 0;
};
