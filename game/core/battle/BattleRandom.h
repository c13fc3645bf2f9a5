// The battle's random generator: everything that changes a battle's outcome draws from
// it, so that two devices seeded alike make the same choices. Its state is apart from
// the engine's generator, which serves sounds and visual variation. Main thread only.
#pragma once

#include "runtime/Object.h"

struct game_BattleRandom : java_lang_Object {
  OVIX_STATIC_CLASS(game_BattleRandom, java_lang_Object)

  // The 48-bit state; a seed is stored as it is, unmixed, so both peers of a network
  // battle continue from the same value.
  static jlong randomSeed;

  static void setSeed(jlong seed) noexcept { randomSeed = seed; }
  // n = -1: the raw 31-bit draw; otherwise a value in 0..n by remainder.
  static jint random(jint n) noexcept;
};
