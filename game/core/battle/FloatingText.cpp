/*
 * Fading, rising labels: set places a text and builds its sprite from the font on first use, start
 * fixes when the fade begins, and each update derives alpha from the battle's frame counter and
 * moves the text up. Coordinates are 16.16 unless the text is pinned, when they are whole pixels;
 * overlaps and paint convert between the two.
 */
#include "game/core/battle/FloatingText.h"

#include <algorithm>

#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/battle/BattleScreen.h"
#include "runtime/Arith.h"

game_FloatingText::game_FloatingText(const ovix_Font__ref& f, jint blending)
    : font(f), additive(blending) {}

ovix_Loadable__ref game_FloatingText::clone() {
  // This text is both the pool owner and the source, so each text hands out texts from its own
  // pool.
  return ovix_Loadable::obtain(ovix_Loadable__ref(this), ovix_Loadable__ref(this));
}

ovix_Loadable__ref game_FloatingText::newInstance() {
  return make<game_FloatingText>(font, additive);
}

void game_FloatingText::set(const ovix_StringBuilder__ref& text, jint rgb, jint px, jint py,
                            jint hold) {
  x = px;
  y = py;
  colour = rgb;
  holdFrames = hold;
  // The sprite is made once and reused; with no font there is none, and the later calls skip it.
  if (!textSprite && font) textSprite = font->createTextSprite();
  if (textSprite) textSprite->setCharsFromBuffer(text, 0);
  riseSpeed = kRiseSpeed;
}

void game_FloatingText::advance(jint n) {
  // A line is the sprite's height shifted into 16.16: height 12 and n = 2 move y down by 24.0.
  if (textSprite) y += arith::shl(n * textSprite->getHeight(), 16);
}

void game_FloatingText::applyAlpha(jint alpha) {
  if (textSprite) textSprite->setColor(ovix_Drawable::colorWithAlpha(colour, alpha, additive));
}

void game_FloatingText::start() {
  // A hold of 20 set at frame 100 starts the fade at frame 120.
  fadeStart = game_BattleScreen::frameCounter + holdFrames;
  applyAlpha(255);
}

void game_FloatingText::stop() {
  // With the fade start 8 frames back, frameCounter - fadeStart is at least 8 for any non-negative
  // counter, so isFresh is false.
  fadeStart = -kFadeFrames;
  applyAlpha(255);
}

bool game_FloatingText::isFresh() const {
  return game_BattleScreen::frameCounter - fadeStart < kFadeFrames;
}

void game_FloatingText::update() {
  const jint t = game_BattleScreen::frameCounter - fadeStart;
  // During the hold t is negative and clamps to 0, keeping alpha 255; t = 4 gives 255 - 127 = 128
  // and t = 8 gives 0.
  applyAlpha(255 - arith::div(255 * std::max(t, 0), kFadeFrames));
  if (!pinned) y -= riseSpeed;
}

bool game_FloatingText::overlaps(const game_FloatingText& other) const {
  if (!textSprite || !other.textSprite) return false;
  // Centre distances against half the summed sizes, in 16.16 (pinned texts in pixels).
  auto at = [](const game_FloatingText& t, jint v) { return int64_t{t.pinned ? v << 16 : v}; };
  const int64_t dx = at(*this, x) - at(other, other.x);
  const int64_t dy = at(*this, y) - at(other, other.y);
  // Side by side they need a gap, or "-60 HP" and "-60 HP" read as one text.
  const int64_t w = int64_t{textSprite->getWidth() + other.textSprite->getWidth() + 2 * kGap} << 15;
  const int64_t h = int64_t{textSprite->getHeight() + other.textSprite->getHeight()} << 15;
  // Strict comparisons: rectangles that only touch at an edge do not overlap.
  return (dx < 0 ? -dx : dx) < w && (dy < 0 ? -dy : dy) < h;
}

void game_FloatingText::paint() {
  if (!textSprite) return;
  const jint px = pinned ? x : x >> 16;
  const jint py = pinned ? y : y >> 16;
  textSprite->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter,
                           static_cast<float>(px), static_cast<float>(py));
}
