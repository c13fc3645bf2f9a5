#include "engine/core/MathUtil.h"

#include <algorithm>

#include "runtime/Arith.h"

jlong ovix_MathUtil::randomState = 0;

jint ovix_MathUtil::clamp(jint v, jint lo, jint hi) noexcept {
  // max(v, lo) + min(hi - v, 0), with the difference taken in 64 bits: a wrapped 32-bit
  // difference would turn the clamp of a far-out value into garbage.
  int64_t below = std::min<int64_t>(int64_t{hi} - v, 0);
  return static_cast<jint>(std::max(v, lo) + below);
}

jint ovix_MathUtil::lerpFixed(jint a, jint b, jint t) noexcept {
  jint diff = b - a;
  return a + static_cast<jint>((static_cast<int64_t>(t) * diff) >> 16);
}

jint ovix_MathUtil::interpolate(jint a, jint b, jint n, jint d) noexcept {
  return a + arith::div((b - a) * n, d);
}

float ovix_MathUtil::toRadians(float degrees) noexcept {
  constexpr float kPi = 3.14159274101257324f;  // 0x40490FDB
  return degrees / 180.0f * kPi;
}

jint ovix_MathUtil::nextPowerOfTwo(jint n) noexcept {
  jint x = n - 1;
  x |= x >> 16;
  x |= x >> 8;
  x |= x >> 4;
  x |= x >> 2;
  x |= x >> 1;
  return x + 1;
}

// One step of the 48-bit congruential generator (the drand48 parameters); the draw is
// the top 31 bits of the new state. The seed goes in unmixed.
jint ovix_MathUtil::step(jlong& state) noexcept {
  constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
  uint64_t x = static_cast<uint64_t>(state) * 0x5DEECE66Dull + 11;
  state = static_cast<jlong>(x & kMask);
  return static_cast<jint>((x & kMask) >> 17);
}

jint ovix_MathUtil::random(jint n) noexcept { return arith::rem(draw(), n + 1); }

jint ovix_MathUtil::randomRange(jint lo, jint hi) noexcept {
  return lo + arith::rem(draw(), hi - lo + 1);
}

jint ovix_MathUtil::randomVariance(jint a, jint percent) noexcept {
  jint r = draw();
  jint v = arith::div(a * percent, 100);
  if (v < 0) v = -v;
  return (a - v) + arith::rem(r, 2 * v + 1);
}

bool ovix_MathUtil::chance(jint percent) noexcept { return arith::rem(draw(), 100) < percent; }
