// The float 4x4 matrix the renderer draws with: projections, model transforms and their
// product. Row-major, translation in positions 3, 7 and 11; uploaded untransposed.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Matrix4f : java_lang_Object {
  OVIX_CLASS(ovix_Matrix4f, java_lang_Object)

  ovix_Matrix4f() noexcept { setIdentity(); }

  // XOR over the elements of (bits ^ (bits >> 31)) of their raw float bits.
  jint hashCode() override;
  // Element-wise float comparison, so +0 equals -0 and NaN never matches.
  bool equals(const java_lang_Object__ref& other) override;
  // The sixteen elements in row order, for debugging.
  java_lang_String__ref toString() override;

  void setIdentity() noexcept;
  // The orthographic projection; a zero width, height or depth throws
  // IllegalArgumentException and leaves the matrix as it was.
  void setOrtho(float left, float right, float bottom, float top, float near, float far);
  // Copies the elements in row-major order; dst must hold at least 16 floats, else
  // IndexOutOfBoundsException and dst is left alone.
  void toArray(const float__array__ref& dst) const;

  float m[16];
};
