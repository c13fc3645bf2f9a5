// One reel of the slot machine: a strip of six symbols that repeats, a 16.16 position in
// symbols and the speed and braking plan that move it.
#pragma once

#include "game/core/battle/Forward.h"
#include "runtime/Array.h"
#include "runtime/Object.h"

OVIX_REF_ARRAY(game_Reel);

struct game_Reel : java_lang_Object {
  OVIX_CLASS(game_Reel, java_lang_Object)

  static constexpr jint kStrip = 6;
  static constexpr jint kOne = 0x10000;
  // What findSymbol answers for a symbol that is not on the strip.
  static constexpr jint kNowhere = -1;

  game_Reel();

  jint symbol() const noexcept { return symbolAt(position); }
  // The strip entry at floor(p) mod 6.
  jint symbolAt(jint p) const noexcept;
  // The symbol that reaches the line next: the one at ceiling(position).
  jint nextSymbol() const noexcept;
  jint stopSymbol() const noexcept { return symbolAt(target); }
  // The first of start, start + 1.0, ... (one strip length at most) showing s; kNowhere
  // when s is not on the strip.
  jint findSymbol(jint s, jint start) const noexcept;
  // One braking frame; true once the reel rests on `target`.
  bool brake() noexcept;
  // Whole strips off the position, which changes neither symbols nor drawing; keeps a reel
  // that spins for hours inside 16.16.
  void wrap() noexcept;

  jint position = 0;
  jint speed = 0;
  int__array__ref strip;
  jint spinSpeed = 0;
  jint brakeSteps = 0;
  jint target = 0;
};
