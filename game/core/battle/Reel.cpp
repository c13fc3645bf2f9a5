/*
 * Works out a slot reel's symbols and motion on a 16.16 position over a six-symbol strip that
 * repeats. symbolAt and nextSymbol read the strip, findSymbol finds a stopping place, brake eases
 * the reel onto target frame by frame, and wrap keeps the position small.
 */
#include "game/core/battle/Reel.h"

#include <cstdint>

game_Reel::game_Reel() : strip(make<int__array>(kStrip)) {}

jint game_Reel::symbolAt(jint p) const noexcept {
  jint i = (p >> 16) % kStrip;
  // Negative positions wrap as well. Example: -0.5 gives p >> 16 = -1, -1 % 6 = -1, and then index
  // 5.
  if (i < 0) i += kStrip;
  return strip->data[i];
}

jint game_Reel::nextSymbol() const noexcept {
  // Example: 2.25 rounds up to 3, and 2.0 stays 2. The 64-bit sum cannot overflow near INT32_MAX.
  const int64_t ceiling = (int64_t{position} + kOne - 1) >> 16;
  jint i = static_cast<jint>(ceiling % kStrip);
  if (i < 0) i += kStrip;
  return strip->data[i];
}

jint game_Reel::findSymbol(jint s, jint start) const noexcept {
  int64_t p = start;
  for (jint i = 0; i < kStrip; ++i, p += kOne) {
    // The search stops at the edge of the 16.16 range instead of wrapping.
    if (p > INT32_MAX) break;
    if (symbolAt(static_cast<jint>(p)) == s) return static_cast<jint>(p);
  }
  return kNowhere;
}

bool game_Reel::brake() noexcept {
  if (brakeSteps <= 0) {
    position = target;
    speed = 0;
    return true;
  }
  const int64_t a = brakeSteps;
  brakeSteps = static_cast<jint>(a - 1);
  // Each step changes the speed so the steps that remain cover the distance left. Example in raw
  // units: position 0, target 100, speed 0 and 4 steps give speed 2 * 100 / 16 = 12.
  speed = static_cast<jint>(speed + 2 * (int64_t{target} - a * speed - position) / (a * a));
  position += speed;
  return false;
}

void game_Reel::wrap() noexcept {
  constexpr jint kSpan = kStrip * kOne;
  // Only positions past one whole strip are reduced; negative ones are left as they are.
  if (position >= kSpan) position %= kSpan;
}
