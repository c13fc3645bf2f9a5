// Small integer helpers used across the engine and the game (clamping, interpolation,
// powers of two) and the engine's one pseudo-random generator with its bounded draws.
// Main thread only: the generator is one unlocked static.
#pragma once

#include <cstdint>

#include "runtime/Object.h"

struct ovix_MathUtil : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_MathUtil, java_lang_Object)

  // 48-bit generator state; only its low 48 bits take part.
  static jlong randomState;

  // lo when v < lo, hi when v > hi, else v (for lo <= hi).
  static jint clamp(jint v, jint lo, jint hi) noexcept;
  // a + floor(t * (b - a) / 65536) with t a 16.16 fraction.
  static jint lerpFixed(jint a, jint b, jint t) noexcept;
  // a + (b - a) * n / d, truncating; d = 0 gives a.
  static jint interpolate(jint a, jint b, jint n, jint d) noexcept;
  // degrees / 180 * pi in single precision.
  static float toRadians(float degrees) noexcept;
  // Smallest power of two >= n for 1 <= n <= 2^30; 0 for n <= 0.
  static jint nextPowerOfTwo(jint n) noexcept;

  static void setSeed(jlong seed) noexcept { randomState = seed; }
  // Uniform by remainder in 0..n inclusive; n = -1 gives the raw draw.
  static jint random(jint n) noexcept;
  // A value in lo..hi inclusive.
  static jint randomRange(jint lo, jint hi) noexcept;
  // A value within percent of a, either side.
  static jint randomVariance(jint a, jint percent) noexcept;
  // True with the given chance in percent.
  static bool chance(jint percent) noexcept;

  // One step of the generator's formula on another state (the battle keeps its own):
  // the state moves on and the raw 31-bit draw comes back.
  static jint step(jlong& state) noexcept;

 private:
  static jint draw() noexcept { return step(randomState); }
};
