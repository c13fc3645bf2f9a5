// An animation played once at a point of the battle field: shot starts and impacts,
// the periodic effects on damaged units, arrivals, departures, level-ups, healing and
// deaths. It removes itself from the battle when its animation has played its range
// (a looping one stays until its owner removes it). Spawned effects come from the
// pool of the class prototype. Main thread only.
#pragma once

#include "game/core/battle/Behaviour.h"
#include "game/core/scene/AnimSprite.h"

struct game_Effect : game_Behaviour {
  OVIX_CLASS(game_Effect, game_Behaviour)

  // Makes the prototype whose pool supplies every spawned effect.
  static void clinit();

  game_Effect();

  // An effect from the prototype's pool (not re-initialised from a template), set up
  // and added to the battle. x and y are 16.16 screen coordinates, rotation 16.16
  // radians.
  static game_Effect__ref spawn(jint animation, jint x, jint y, jint layer, jint rotation);
  // The sprite takes the animation, its tag the layer, scale 1.0, the rotation and the
  // position, and plays the animation's own range.
  void setup(jint animation, jint x, jint y, jint layer, jint rotation);
  const game_AnimSprite__ref& getSprite() const noexcept { return sprite; }

  // An s16 animation id.
  void read(const ovix_DataReader__ref& reader) override;
  ovix_Loadable__ref clone() override;
  ovix_Loadable__ref newInstance() override;
  void initFrom(const ovix_Loadable__ref& prototype) override;  // the base part
  void update() override;
  void draw() override;
  void sizeChanged(jint oldWidth, jint oldHeight, jint newWidth, jint newHeight) override;

  game_AnimSprite__ref sprite;

  static StaticRef<game_Effect__ref> prototype;
};
