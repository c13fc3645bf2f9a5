// A short label over the battle field: damage and healing numbers, skill names, hit-point
// read-outs, and the bottom-centre notice line. It stays opaque for its hold time, then
// fades out over 8 frames; an ordinary text rises 4 pixels a frame all the while, a
// pinned one stays. The battle keeps its live texts in its own list (never in the entity
// table), starts, updates and paints them itself, and takes new texts from the pool of a
// prototype. Main thread only.
#pragma once

#include "engine/text/Forward.h"
#include "game/core/battle/Behaviour.h"

OVIX_REF_ARRAY(game_FloatingText);

struct game_FloatingText : game_Behaviour {
  OVIX_CLASS(game_FloatingText, game_Behaviour)

  static constexpr jint kFadeFrames = 8;
  static constexpr jint kRiseSpeed = 4 << 16;

  game_FloatingText(const ovix_Font__ref& font, jint additive);

  // A text from this text's pool (a new one has the same font and blending);
  // nothing is copied, so the caller sets and starts it.
  ovix_Loadable__ref clone() override;
  ovix_Loadable__ref newInstance() override;
  // The hold begins at the current battle frame; the sprite fully opaque.
  void start() override;
  // The text counts as expired at once.
  void stop() override;
  // Alpha from the frames since the hold ended, then the rise.
  void update() override;

  // Position (16.16, or whole pixels when pinned), RGB colour (its top byte is ignored)
  // and hold time; the text is laid out from the buffer's characters. The rise becomes
  // 4.0.
  void set(const ovix_StringBuilder__ref& text, jint rgb, jint px, jint py, jint hold);
  // Moves the text n of its lines down; its timing is untouched.
  void advance(jint n);
  // Visible: fewer than 8 frames since the fade began.
  bool isFresh() const;
  // Whether the two texts' rectangles (each its sprite's size, centred on its position,
  // widened by kGap on each side) share a pixel; texts without a sprite share none.
  bool overlaps(const game_FloatingText& other) const;
  static constexpr jint kGap = 6;
  // Centred on the position.
  void paint();

  ovix_Font__ref font;
  jint additive = 0;
  jint riseSpeed = 0;
  bool pinned = false;
  jint x = 0;
  jint y = 0;
  jint colour = 0;
  jint holdFrames = 0;
  jint fadeStart = 0;
  ovix_TextSprite__ref textSprite;

 private:
  void applyAlpha(jint alpha);
};
