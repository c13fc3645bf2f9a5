// The 16.16 4x4 matrix of the toolkit's perspective views. Row-major, translation in
// positions 3, 7 and 11; every product is the floor of the exact 16.16 product and every
// sum wraps.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_Matrix4FP : ovix_Object {
  OVIX_CLASS(ovix_Matrix4FP, ovix_Object)

  ovix_Matrix4FP() noexcept { setIdentity(); }

  // XOR over the elements of (v ^ (v >> 31)).
  jint hashCode() override;
  // True for another 16.16 matrix with the same sixteen elements.
  bool equals(const java_lang_Object__ref& other) override;

  void setIdentity() noexcept;
  // this = a * b; a or b may be this matrix itself.
  void mul(const ovix_Matrix4FP__ref& a, const ovix_Matrix4FP__ref& b) noexcept;
  // The linear part becomes a rotation about the y axis by a 16.16 angle in radians;
  // the translation column and the last row stay.
  void setRotationY(jint angle) noexcept;
  // Positions 3, 7 and 11 only.
  void setTranslation(jint x, jint y, jint z) noexcept;
  // this = this * T(x, y, z): a translation in the matrix's local space.
  void translate(jint x, jint y, jint z) noexcept;
  // this = S * this: rows 0 to 2, translation included.
  void scaleRows(jint sx, jint sy, jint sz) noexcept;
  // this = this * S: columns 0 to 2 of rows 0 to 2.
  void scaleColumns(jint sx, jint sy, jint sz) noexcept;
  // A symmetric perspective frustum from the half-width and half-height at the near
  // plane and the near and far distances. Degenerate sizes give 0 where they divide.
  void setProjection(jint w, jint h, jint near, jint far) noexcept;

  jint m[16];
};
