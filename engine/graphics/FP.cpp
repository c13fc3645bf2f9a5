#include "engine/graphics/FP.h"

jint ovix_FP::atan2Threshold = 0;

void ovix_FP::clinit() { atan2Threshold = 65; }

jint ovix_FP::ceil(jint a) noexcept {
  if ((a & 0xFFFF) == 0) return a;
  if (a >= 0) return static_cast<jint>((a + kOne) & ~0xFFFF);
  return arith::neg(arith::neg(a) & ~0xFFFF);
}

jint ovix_FP::sin(jint angle) noexcept {
  jint r = angle % kTwoPi;
  if (r < 0) r += kTwoPi;
  jint x;
  bool negative;
  switch (r / kHalfPi) {
    case 0: x = r; negative = false; break;
    case 1: x = kPi - r; negative = false; break;
    case 2: x = r - kPi; negative = true; break;
    default: x = kTwoPi - r; negative = true; break;
  }
  if (x == kHalfPi) return negative ? -kOne : kOne;
  // x (1 - 0.1661682 x^2 + 0.0076141 x^4); both products stay within 32 bits for
  // x <= pi/2.
  jint w = mul(x, x);
  jint t = ((w * 499) >> 16) - 10890;
  t = ((t * w) >> 16) + kOne;
  jint y = mul(t, x);
  return negative ? -y : y;
}

namespace {

// Abramowitz and Stegun 4.4.49 for |x| <= 1, coefficients cut to 16.16. Every step
// floors, so P(-x) may differ from -P(x) by one unit.
jint atanPoly(jint x) noexcept {
  jint b = ovix_FP::mul(x, x);
  jint t = ovix_FP::mul(b, 1365) - 5579;
  t = ovix_FP::mul(t, b) + 11805;
  t = ovix_FP::mul(t, b) - 21646;
  t = ovix_FP::mul(t, b) + 65527;
  return ovix_FP::mul(t, x);
}

}  // namespace

jint ovix_FP::atan(jint x) noexcept {
  // Compared as a range, not through abs: abs of the int minimum stays negative and
  // would send it into the polynomial.
  if (x >= -kOne && x <= kOne) return atanPoly(x);
  jint p = atanPoly(div(kOne, x));
  return x >= 0 ? kHalfPi - p : -kHalfPi - p;
}

jint ovix_FP::atan2(jint y, jint x) noexcept {
  if (y == 0) return x < 0 ? kPi : 0;
  if (x >= -atan2Threshold && x <= atan2Threshold) return y > 0 ? kHalfPi : -kHalfPi;
  // |y / x| beyond the 16.16 range would wrap when cut to 32 bits and give a wrong
  // angle; such a slope is as steep as 16.16 can say, so it saturates.
  int64_t q = arith::div64(static_cast<int64_t>(y) * (int64_t{1} << 32), x) >> 16;
  int64_t magnitude = q < 0 ? -q : q;
  jint h = atan(magnitude > INT32_MAX ? INT32_MAX : static_cast<jint>(magnitude));
  if (x > 0) return y > 0 ? h : -h;
  return y > 0 ? kPi - h : h - kPi;
}

jint ovix_FP::hypot(jint x, jint y) noexcept {
  // Unsigned: two squares of the int minimum sum to 2^63.
  uint64_t d = static_cast<uint64_t>(static_cast<int64_t>(x) * x) +
               static_cast<uint64_t>(static_cast<int64_t>(y) * y);
  if (d == 0) return 0;
  uint64_t r = 0;
  for (int n = 30; n >= 0; --n) {
    uint64_t e = uint64_t{1} << n;
    uint64_t t = (2 * r + e) << n;
    if (d >= t) {
      d -= t;
      r += e;
    }
  }
  return static_cast<jint>(r);
}

jint ovix_FP::toRadians(jint degrees) noexcept {
  return static_cast<jint>((static_cast<int64_t>(degrees) * kPi / 180) >> 16);
}

jint ovix_FP::sqrt(jint n) noexcept {
  if (n <= 0) return 0;
  uint32_t rest = static_cast<uint32_t>(n);
  uint32_t r = 0;
  for (int k = 15; k >= 0; --k) {
    uint32_t e = 1u << k;
    uint32_t t = (e + 2 * r) << k;
    if (rest >= t) {
      rest -= t;
      r += e;
    }
  }
  return static_cast<jint>(r);
}
