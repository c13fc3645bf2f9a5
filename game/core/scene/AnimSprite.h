// The widget that plays an animation of the engine's bank: a frame range, a loop count,
// a direction and a tick counter that its owner advances once per frame; paint draws
// the current frame through the widget transform. Pooled: copies come from the class
// prototype's pool.
#pragma once

#include "engine/graphics/Animation.h"
#include "game/core/scene/Widget.h"

struct game_AnimSprite : game_PooledWidget<game_AnimSprite> {
  OVIX_CLASS(game_AnimSprite, game_Widget)

  // Makes the class prototype, the owner of the pool that copies come from.
  static void clinit();

  // The widget fields, then an s16 animation id of the bank (none for an id the
  // bank does not hold).
  void read(const ovix_DataReader__ref& reader) override;
  // The prototype's animation, every counter 0, the widget fields.
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // The current frame while visible; without an animation, nothing.
  void paint() override;

  const ovix_Animation__ref& getSpriteSet() const noexcept { return animation; }
  // The playback counters are left as they are.
  void setSpriteSet(const ovix_Animation__ref& a) { animation = a; }
  // None for an id the bank does not hold.
  void setSpriteSetById(jint id);
  // Plays frames first to last, `loops` times (0 or less: for ever), backwards when
  // reversed. Until the first tick the frame is first, or last + 1 when reversed.
  void play(jint first, jint last, jint loops, bool reverse);
  // The animation's own range and loop count; without an animation the sprite stays
  // stopped.
  void playSet(bool reverse);
  void playDefault() { playSet(false); }
  void tick();
  bool isPlaying() const noexcept { return tickCount < tickLimit; }
  jint currentFrame() const noexcept { return frameIndex; }
  // Freezes the playback on the frame shown now.
  void finish();

  ovix_Animation__ref animation;
  // Ticks since the playback began; -1 right after play.
  jint tickCount = 0;
  // 0 forward, -1 reverse.
  jint reverseMask = 0;
  // The first frame, or last + 1 when reversed.
  jint baseFrame = 0;
  // The tick at which the playback stops advancing.
  jint tickLimit = 0;
  jint frameSpan = 1;
  jint frameIndex = 0;

  static StaticRef<game_AnimSprite__ref> prototype;
};
