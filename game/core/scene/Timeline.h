// A keyframed scene of the game data: child widgets and property tracks, each track
// driving one property of one child from a keyframe curve. A frame counter advances once
// per update; the scene repeats with its loop length, and every track has its own speed
// and loop count on top. Scenes are laid out for a 1024 x 600 screen: positions driven
// by tracks are scaled to the virtual size every frame, the children's own positions
// when the scene starts and when the screen size changes.
#pragma once

#include "engine/graphics/Forward.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/scene/Forward.h"

OVIX_REF_ARRAY(game_TimelineTrack);

struct game_Timeline : game_Behaviour {
  OVIX_CLASS(game_Timeline, game_Behaviour)

  // The design screen.
  static constexpr jint kLayoutWidth = 1024;
  static constexpr jint kLayoutHeight = 600;

  // Repeats (s16), loop length (s32), the children (s16 count, references or
  // inline widgets), the tracks (s16 count; child index u8, curve reference, loops s8,
  // speed 16.16, kind s8). A negative count, a child that is not a widget, a child
  // index not below the child count or a curve that is not a curve is refused with an
  // IllegalArgumentException naming the field.
  void read(const ovix_DataReader__ref& reader) override;
  // Starts the children, rescales them from the remembered size, and shows
  // frame 0.
  void start() override;
  // The next frame; every track applies the scene time.
  void update() override;

  // Child i; null outside the children.
  game_Widget__ref getChild(jint i) const;
  // Moves every child from the remembered size to the current virtual size, which is
  // remembered.
  void rescaleChildren();
  // Paints the children in order: later ones over earlier ones.
  void paintChildren();

  game_Widget__array__ref children;
  game_TimelineTrack__array__ref tracks;
  // -1 before the first update.
  jint frame = 0;
  // The frame the scene stops advancing at; the int maximum for never.
  jint lastFrame = 0;
  jint loopLength = 0;
  jint layoutWidth = kLayoutWidth;
  jint layoutHeight = kLayoutHeight;
};

// One property of one child of a timeline, driven by a keyframe curve.
struct game_TimelineTrack : java_lang_Object {
  OVIX_CLASS(game_TimelineTrack, java_lang_Object)

  // Property kinds.
  static constexpr jint kScale = 0;
  static constexpr jint kRotation = 1;
  static constexpr jint kPosition = 2;
  static constexpr jint kAlpha = 3;
  static constexpr jint kVisibility = 4;

  // Makes the array every track's curve writes into.
  static void clinit();

  // Plays the curve at the scene time at the track's speed, `loops` times (then it holds
  // its end), and sets the target's property from the first one or two values. Kinds
  // without a property do nothing.
  void apply(jint time);

  game_Widget__ref target;
  ovix_AnimCurve__ref curve;
  // 0 or less: for ever.
  jint loops = 0;
  // 8.8 fixed point: 256 is one curve time unit per frame.
  jint speed = 0;
  jint kind = 0;

  // Four entries shared by every track; used at once and not kept.
  static StaticRef<int__array__ref> values;
};
