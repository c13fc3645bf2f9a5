/*
 * Sets and combines the float transform's six coefficients in place, and compares and hashes them
 * value by value.
 */
#include "engine/graphics/Affine2f.h"

#include <bit>

void ovix_Affine2f::setScale(float sx, float sy) noexcept {
  a = sx;
  b = 0.0f;
  c = 0.0f;
  d = sy;
}

void ovix_Affine2f::setRotateScale(float sx, float sy, float cs, float sn) noexcept {
  a = sx * cs;
  // With R = [cs, -sn; sn, cs], the product R * S(sx, sy) scales R's first column by sx and its
  // second column by sy.
  b = -sn * sy;
  c = sx * sn;
  d = sy * cs;
}

void ovix_Affine2f::concatenate(const ovix_Affine2f__ref& p, const ovix_Affine2f__ref& q) noexcept {
  // Both operands are read in full first, since either may be this transform.
  const float la = p->a, lb = p->b, ltx = p->tx, lc = p->c, ld = p->d, lty = p->ty;
  const float ra = q->a, rb = q->b, rtx = q->tx, rc = q->c, rd = q->d, rty = q->ty;
  a = la * ra + lb * rc;
  b = la * rb + lb * rd;
  // The translation is p's own plus p's linear part applied to q's translation, so q acts first.
  tx = ltx + (la * rtx + lb * rty);
  c = lc * ra + ld * rc;
  d = lc * rb + ld * rd;
  ty = lty + (lc * rtx + ld * rty);
}

jint ovix_Affine2f::hashCode() {
  jint h = 0;
  for (float v : {a, b, tx, c, d, ty}) {
    jint bits = std::bit_cast<jint>(v);
    // For a negative float, bits >> 31 is -1, so its bits enter the XOR inverted.
    h ^= bits ^ (bits >> 31);
  }
  return h;
}

bool ovix_Affine2f::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_Affine2f>(other)) return false;
  const ovix_Affine2f* o = static_cast<const ovix_Affine2f*>(other.get());
  return a == o->a && b == o->b && tx == o->tx && c == o->c && d == o->d && ty == o->ty;
}
