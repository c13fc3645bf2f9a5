// The float 2D affine transform of the skeletal animation's parts and of float draw
// calls: x' = a x + b y + tx, y' = c x + d y + ty.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_Affine2f : ovix_Object {
  OVIX_CLASS(ovix_Affine2f, ovix_Object)

  // XOR over the six values of (bits ^ (bits >> 31)) of their raw float bits.
  jint hashCode() override;
  // True for another float transform whose six values compare equal.
  bool equals(const java_lang_Object__ref& other) override;

  // Each of these sets the linear part and leaves the translation.
  void setUniformScale(float s) noexcept { setScale(s, s); }
  void setScale(float sx, float sy) noexcept;
  // R * S(sx, sy) from the angle's cosine and sine.
  void setRotateScale(float sx, float sy, float cs, float sn) noexcept;
  // Sets the translation and leaves the linear part.
  void setTranslation(float x, float y) noexcept {
    tx = x;
    ty = y;
  }
  // this = a * b (b applied first); a or b may be this transform itself.
  void concatenate(const ovix_Affine2f__ref& a, const ovix_Affine2f__ref& b) noexcept;

  float a = 1.0f, b = 0.0f, tx = 0.0f;
  float c = 0.0f, d = 1.0f, ty = 0.0f;
};
