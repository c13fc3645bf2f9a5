// The 16.16 2D affine transform that game objects and drawables pass to every
// transformed draw call: x' = a x + b y + tx, y' = c x + d y + ty.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_AffineFP : ovix_Object {
  OVIX_CLASS(ovix_AffineFP, ovix_Object)

  // True for another 16.16 transform with the same six values. The hash stays the
  // identity hash.
  bool equals(const java_lang_Object__ref& other) override;

  void setIdentity() noexcept;
  void set(const ovix_AffineFP__ref& other) noexcept;
  // Each of these sets the linear part and leaves the translation.
  void setUniformScale(jint s) noexcept { setScale(s, s); }
  void setScale(jint sx, jint sy) noexcept;
  // R * S(sx, sy) from a 16.16 cosine and sine (note: cosine and sine come first).
  void setRotateScale(jint cs, jint sn, jint sx, jint sy) noexcept;
  // R * S(sx, sy) from a 16.16 angle in radians.
  void setRotateScale(jint angle, jint sx, jint sy) noexcept;
  void setTranslation(jint x, jint y) noexcept {
    tx = x;
    ty = y;
  }
  // A translation applied after the transform.
  void addTranslation(jint dx, jint dy) noexcept {
    tx += dx;
    ty += dy;
  }
  // this = this * T(dx, dy): a translation in the transform's local space.
  void translate(jint dx, jint dy) noexcept;
  // this = this * S(sx, sy); the translation stays.
  void scale(jint sx, jint sy) noexcept;

  jint a = 0x10000, b = 0, tx = 0;
  jint c = 0, d = 0x10000, ty = 0;
};
