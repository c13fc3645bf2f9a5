/*
 * Loads, copies and drives an animated sprite. play sets a frame range and a tick limit, tick
 * turns the tick count into a frame, and paint draws that frame. read and setSpriteSetById resolve
 * the id through the bank.
 */
#include "game/core/scene/AnimSprite.h"

#include <climits>

#include "engine/core/DataReader.h"
#include "runtime/Arith.h"

StaticRef<game_AnimSprite__ref> game_AnimSprite::prototype;

void game_AnimSprite::clinit() { prototype = make<game_AnimSprite>(); }

namespace {

// An id the bank does not hold (or no bank yet) gives no animation: the sprite then
// draws nothing, and a reader without the bank can still load the data.
ovix_Animation__ref animationOrNull(jint id) {
  return id >= 0 && id < ovix_Animation::getCount() ? ovix_Animation::get(id) : nullptr;
}

}  // namespace

void game_AnimSprite::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  animation = animationOrNull(reader->readShort());
}

void game_AnimSprite::initFrom(const ovix_Loadable__ref& p) {
  const game_AnimSprite& t = *static_cast<game_AnimSprite*>(p.get());
  animation = t.animation;
  // A copy starts stopped: with tickCount and tickLimit both 0, isPlaying is false.
  tickCount = reverseMask = baseFrame = tickLimit = frameSpan = frameIndex = 0;
  copyFrom(t);
}

void game_AnimSprite::paint() {
  if (visible && animation) animation->drawFrame(frameIndex, transform);
}

void game_AnimSprite::setSpriteSetById(jint id) { animation = animationOrNull(id); }

void game_AnimSprite::play(jint first, jint last, jint loops, bool reverse) {
  frameSpan = last - first + 1;
  // For example, frames 4 to 7 with 2 loops give a span of 4 and a limit of 7, so ticks 0 to 7
  // show each frame twice.
  tickLimit = loops > 0 ? frameSpan * loops - 1 : INT_MAX;
  reverseMask = reverse ? -1 : 0;
  baseFrame = reverse ? last + 1 : first;
  tickCount = -1;
  frameIndex = baseFrame;
}

void game_AnimSprite::playSet(bool reverse) {
  if (!animation) {
    tickCount = 0;
    finish();
    return;
  }
  play(animation->getAttribute1(), animation->getAttribute2(), animation->getAttribute3(),
       reverse);
}

void game_AnimSprite::tick() {
  tickCount += 1;
  const jint t = tickCount < tickLimit ? tickCount : tickLimit;
  // When reversed, XOR with -1 turns r into -(r+1), so from base last + 1 the frames run from last
  // down to first. For example, last 7 and r 0 give 8 - 1 = 7.
  frameIndex = baseFrame + (arith::rem(t, frameSpan) ^ reverseMask);
}

void game_AnimSprite::finish() {
  baseFrame = frameIndex;
  tickLimit = 0;
}
