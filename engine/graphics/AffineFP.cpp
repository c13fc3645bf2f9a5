/*
 * Sets and updates the fixed-point transform's six coefficients, with ovix_FP::kOne as the
 * identity's scale and every product formed through ovix_FP::mul.
 */
#include "engine/graphics/AffineFP.h"

#include "engine/graphics/FP.h"
#include "runtime/Arith.h"

void ovix_AffineFP::setIdentity() noexcept {
  a = d = ovix_FP::kOne;
  // a and d at kOne make the linear part the identity in fixed point, and the translation is
  // cleared.
  b = c = tx = ty = 0;
}

void ovix_AffineFP::set(const ovix_AffineFP__ref& other) noexcept {
  a = other->a;
  b = other->b;
  tx = other->tx;
  c = other->c;
  d = other->d;
  ty = other->ty;
}

void ovix_AffineFP::setScale(jint sx, jint sy) noexcept {
  a = sx;
  b = 0;
  c = 0;
  d = sy;
}

void ovix_AffineFP::setRotateScale(jint cs, jint sn, jint sx, jint sy) noexcept {
  a = ovix_FP::mul(cs, sx);
  b = ovix_FP::mul(arith::neg(sn), sy);
  c = ovix_FP::mul(sn, sx);
  d = ovix_FP::mul(cs, sy);
}

void ovix_AffineFP::setRotateScale(jint angle, jint sx, jint sy) noexcept {
  setRotateScale(ovix_FP::cos(angle), ovix_FP::sin(angle), sx, sy);
}

void ovix_AffineFP::translate(jint dx, jint dy) noexcept {
  // The offset passes through the current linear part before it is added, so it moves along the
  // transform's own scaled and rotated axes.
  tx += ovix_FP::mul(a, dx) + ovix_FP::mul(b, dy);
  ty += ovix_FP::mul(c, dx) + ovix_FP::mul(d, dy);
}

void ovix_AffineFP::scale(jint sx, jint sy) noexcept {
  // Scales the columns: the x coefficients a and c by sx, and the y coefficients b and d by sy.
  // The scale therefore acts before the existing linear part, and the translation is left
  // unchanged.
  a = ovix_FP::mul(a, sx);
  b = ovix_FP::mul(b, sy);
  c = ovix_FP::mul(c, sx);
  d = ovix_FP::mul(d, sy);
}

bool ovix_AffineFP::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_AffineFP>(other)) return false;
  const ovix_AffineFP* o = static_cast<const ovix_AffineFP*>(other.get());
  return a == o->a && b == o->b && tx == o->tx && c == o->c && d == o->d && ty == o->ty;
}
