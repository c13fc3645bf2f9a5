// 16.16 fixed-point arithmetic: conversions, products, quotients, rounding, sine,
// arctangent, lengths and square roots. Every result is defined bit for bit, since
// movement, collision and animation depend on the exact values; nothing here may be
// replaced by a floating-point computation.
#pragma once

#include <cstdint>

#include "runtime/Arith.h"
#include "runtime/Object.h"

struct ovix_FP : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_FP, java_lang_Object)

  static constexpr jint kOne = 0x10000;
  // Angles are 16.16 radians with pi taken as 3.14160156.
  static constexpr jint kHalfPi = 102944;
  static constexpr jint kPi = 205888;
  static constexpr jint kTwoPi = 411776;

  static void clinit();  // sets atan2Threshold

  // atan2 treats any x within plus or minus this value as zero.
  static jint atan2Threshold;

  // a / 65536 as a float.
  static float toFloat(jint a) noexcept { return static_cast<float>(a) * (1.0f / 65536.0f); }
  // Truncates toward zero; saturates beyond the int range, NaN gives 0.
  static jint fromFloat(float x) noexcept { return arith::f2i(x * 65536.0f); }

  // The floor of the exact 16.16 product.
  static jint mul(jint a, jint b) noexcept {
    return static_cast<jint>((static_cast<int64_t>(a) * b) >> 16);
  }
  // (a * 2^32 / b) >> 16, cut to 32 bits; b = 0 gives 0. The one quotient that does not
  // fit 64 bits (int minimum by -1) wraps instead of trapping, which leaves the low
  // bits, and so the result, as the exact quotient would.
  static jint div(jint a, jint b) noexcept {
    return static_cast<jint>(arith::div64(static_cast<int64_t>(a) * (int64_t{1} << 32), b) >> 16);
  }
  // The int minimum stays itself.
  static jint abs(jint a) noexcept { return a < 0 ? arith::neg(a) : a; }
  // The smallest multiple of one that is >= a.
  static jint ceil(jint a) noexcept;
  // The nearest multiple of one, halves upward.
  static jint round(jint a) noexcept { return static_cast<jint>((a + 32768) & ~0xFFFF); }

  static jint sin(jint angle) noexcept;
  static jint cos(jint angle) noexcept { return sin(kHalfPi - angle); }
  // In -pi/2 .. pi/2.
  static jint atan(jint x) noexcept;
  // The angle of (x, y), from minus pi to pi.
  static jint atan2(jint y, jint x) noexcept;
  // floor(sqrt(x^2 + y^2)) in the unit of the arguments, at most the int maximum.
  static jint hypot(jint x, jint y) noexcept;
  // 16.16 degrees to 16.16 radians.
  static jint toRadians(jint degrees) noexcept;
  // floor(sqrt(n)) of a plain int; n <= 0 gives 0.
  static jint sqrt(jint n) noexcept;
};
