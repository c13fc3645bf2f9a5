/*
 * Implements the 16.16 matrix operations element by element. Products go through ovix_FP::mul and
 * sums are plain int additions. Each setter rewrites a fixed set of positions and leaves the rest
 * alone, so callers combine setRotationY, setTranslation and the scaling calls in whatever order
 * builds the transform they need.
 */
#include "engine/graphics/Matrix4FP.h"

#include "engine/graphics/FP.h"
#include "runtime/Arith.h"

void ovix_Matrix4FP::setIdentity() noexcept {
  // Indices 0, 5, 10 and 15 are the diagonal, since a row-major row is 4 elements long.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? ovix_FP::kOne : 0;
}

void ovix_Matrix4FP::mul(const ovix_Matrix4FP__ref& a, const ovix_Matrix4FP__ref& b) noexcept {
  const jint* x = a->m;
  const jint* y = b->m;
  // Every product is taken before anything is stored, so a or b may alias this.
  jint r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Row i of a dotted with column j of b.
      r[4 * i + j] = ovix_FP::mul(x[4 * i], y[j]) + ovix_FP::mul(x[4 * i + 1], y[4 + j]) +
                     ovix_FP::mul(x[4 * i + 2], y[8 + j]) + ovix_FP::mul(x[4 * i + 3], y[12 + j]);
    }
  }
  for (int i = 0; i < 16; ++i) m[i] = r[i];
}

void ovix_Matrix4FP::setRotationY(jint angle) noexcept {
  const jint cs = ovix_FP::cos(angle);
  const jint sn = ovix_FP::sin(angle);
  m[0] = cs;
  m[1] = 0;
  m[2] = sn;
  m[4] = 0;
  m[5] = ovix_FP::kOne;
  m[6] = 0;
  // Row 2 gets -sin, so angle 0 gives the identity and a quarter turn sends x to -z.
  m[8] = arith::neg(sn);
  m[9] = 0;
  m[10] = cs;
}

void ovix_Matrix4FP::setTranslation(jint x, jint y, jint z) noexcept {
  m[3] = x;
  m[7] = y;
  m[11] = z;
}

void ovix_Matrix4FP::translate(jint x, jint y, jint z) noexcept {
  for (int i = 0; i < 3; ++i) {
    jint* row = m + 4 * i;
    // Adds the local offset pushed through the linear part, as multiplying by T on the right does;
    // row 3 is not touched.
    row[3] += ovix_FP::mul(row[0], x) + ovix_FP::mul(row[1], y) + ovix_FP::mul(row[2], z);
  }
}

void ovix_Matrix4FP::scaleRows(jint sx, jint sy, jint sz) noexcept {
  const jint s[3] = {sx, sy, sz};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) m[4 * i + j] = ovix_FP::mul(m[4 * i + j], s[i]);
  }
}

void ovix_Matrix4FP::scaleColumns(jint sx, jint sy, jint sz) noexcept {
  const jint s[3] = {sx, sy, sz};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[4 * i + j] = ovix_FP::mul(m[4 * i + j], s[j]);
  }
}

void ovix_Matrix4FP::setProjection(jint w, jint h, jint near, jint far) noexcept {
  for (jint& v : m) v = 0;
  m[0] = ovix_FP::div(near, w);
  m[5] = ovix_FP::div(near, h);
  m[10] = arith::neg(ovix_FP::div(near + far, far - near));
  m[11] = arith::neg(2 * ovix_FP::mul(near, ovix_FP::div(far, far - near)));
  m[14] = -ovix_FP::kOne;
}

jint ovix_Matrix4FP::hashCode() {
  jint h = 0;
  // v ^ (v >> 31) is v for v >= 0 and ~v for v < 0, so elements -1 and 0 both contribute 0.
  for (jint v : m) h ^= v ^ (v >> 31);
  return h;
}

bool ovix_Matrix4FP::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_Matrix4FP>(other)) return false;
  const ovix_Matrix4FP* o = static_cast<const ovix_Matrix4FP*>(other.get());
  for (int i = 0; i < 16; ++i) {
    if (m[i] != o->m[i]) return false;
  }
  return true;
}
