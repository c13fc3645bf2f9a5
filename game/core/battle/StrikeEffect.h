// The full-screen strike on one side: the screen flashes white, the strike animation
// plays near the bottom with its sound, and on the update with counter 100 the side's
// leader and units take the damage. The battle owns one and re-launches it for each
// strike, then waits until it has left the battle. Main thread only.
#pragma once

#include "game/core/battle/Behaviour.h"
#include "game/core/scene/AnimSprite.h"
#include "game/core/scene/ScreenDim.h"

struct game_StrikeEffect : game_Behaviour {
  OVIX_CLASS(game_StrikeEffect, game_Behaviour)

  static constexpr jint kAnimation = 32;
  static constexpr jint kSound = 178;
  static constexpr jint kSoundFrame = 20;
  static constexpr jint kFadeEndFrame = 70;
  static constexpr jint kDamageFrame = 100;
  static constexpr jint kPeakGrey = 200;
  static constexpr jint kLayer = 7;

  game_StrikeEffect();

  // Side to damage, the animation's point in whole pixels, frames before the flash
  // begins, and the damage each unit of the side takes.
  void launch(jint side, jint x, jint y, jint delay, jint amount);

  // One update at once.
  void start() override;
  void update() override;
  void draw() override;

  // The flash colour: grey in the red, green and blue bytes, alpha 0 (adds light).
  jint flashColour() const noexcept { return flash->colour; }

  jint phase = 0;
  jint targetSide = 0;
  jint amount = 0;
  jint counter = 0;
  // The side has taken this launch's damage.
  bool dealt = false;
  game_ScreenDim__ref flash;
  game_AnimSprite__ref sprite;
};
