// Avatar animation states: a state is a key with a list of animations, a set of states
// is read from the game data (type id 80), a sprite widget plays the current state
// (whenever an animation has played through, it goes on with a random one of the same
// state), and the avatar behaviour puts that sprite in a top corner of a network battle.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Animation.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/scene/Widget.h"

OVIX_REF(game_AnimStateSprite, game_Widget);
OVIX_REF_ARRAY(game_AnimState);
OVIX_REF_ARRAY(game_AnimStateBehaviour);

struct game_AnimState : ovix_Loadable {
  OVIX_CLASS(game_AnimState, ovix_Loadable)

  // The key (s8) and the animation ids (a short array); a state without
  // animations is refused with IllegalArgumentException.
  void read(const ovix_DataReader__ref& reader) override;

  // Frame 0 of the first animation with its origin at the whole-pixel point.
  void drawIcon(jint x, jint y);

  jint key = 0;
  short__array__ref animations;
};

struct game_AnimStateSet : ovix_Loadable {
  OVIX_CLASS(game_AnimStateSet, ovix_Loadable)

  // An s16 count (a negative one is refused with IllegalArgumentException),
  // then that many states in place.
  void read(const ovix_DataReader__ref& reader) override;

  const game_AnimState__array__ref& getStates() const noexcept { return states; }
  // The first state with the key; null when none has it.
  game_AnimState__ref find(jint key) const;

  game_AnimState__array__ref states;
};

struct game_AnimStateSprite : game_Widget {
  OVIX_CLASS(game_AnimStateSprite, game_Widget)

  // Stored only: nothing restarts.
  void setState(const game_AnimState__ref& s) { state = s; }
  const game_AnimState__ref& getState() const noexcept { return state; }
  // Animation id of the bank from frame 0; an id outside the bank leaves no animation.
  void setAnimation(jint id);
  // The state's first animation; nothing without a state.
  void restartState();
  // The next frame; after the last, a random animation of the state's own list.
  void advance();
  // The current frame through the widget's transform.
  void paint() override;

  game_AnimState__ref state;
  ovix_Animation__ref animation;
  jint frame = 0;
  jint frameCount = 0;
};

struct game_AnimStateBehaviour : game_Behaviour {
  OVIX_CLASS(game_AnimStateBehaviour, game_Behaviour)

  // Side 0 and a new sprite.
  game_AnimStateBehaviour();

  // The sprite starts the current state over.
  void start() override;
  // The sprite's next frame.
  void update() override;
  // The sprite paints at once, under everything the layers paint afterwards.
  void draw() override;

  // Facing -1 mirrors the sprite.
  void setSideAndFacing(jint s, jint facing);
  // Whole pixels.
  void setPosition(jint x, jint y);
  void setStates(const game_AnimStateSet__ref& set) { stateSet = set; }
  const game_AnimStateSet__ref& getStates() const noexcept { return stateSet; }
  // The key of the sprite's state; -1 without one.
  jint currentStateKey() const;
  // The state of the key, unless it is the current one or no state has the key (a peer
  // may send any key). In the battle the sprite restarts and the battle hears of it;
  // outside, the state waits for start.
  void setState(jint key);

  jint side = 0;
  game_AnimStateSet__ref stateSet;
  game_AnimStateSprite__ref sprite;
};
