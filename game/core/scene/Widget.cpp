/*
 * Holds a widget's transform inputs and keeps its affine transform in step with them. read and
 * copyFrom set every input and rebuild the whole transform, while each setter rebuilds only the
 * part it changed, translation or rotate-scale. paintDrawable hands the colour, additive flag and
 * transform to the drawable on every paint, so changes show on the next paint.
 */
#include "game/core/scene/Widget.h"

#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"

game_Widget::game_Widget() : transform(make<ovix_AffineFP>()) {}

game_Widget::~game_Widget() = default;

void game_Widget::read(const ovix_DataReader__ref& reader) {
  // Fields whose bit is clear keep their current values, which start as identity scale, no
  // rotation and colour -1.
  const jint mask = reader->readBits(5);
  if (mask & kHasScaleX) scaleX = reader->readInt();
  if (mask & kHasScaleY) scaleY = reader->readInt();
  if (mask & kHasRotation) {
    // Only cos and sin are kept, so the angle itself cannot be read back.
    const jint radians = ovix_FP::toRadians(reader->readInt());
    cos = ovix_FP::cos(radians);
    sin = ovix_FP::sin(radians);
  }
  x = reader->readInt();
  y = reader->readInt();
  if (mask & kHasColour) colour = reader->readInt();
  if (mask & kHasAdditive) additive = reader->readByte();
  applyTransform();
}

void game_Widget::rescale(jint oldWidth, jint oldHeight) {
  // Multiplied in 64 bits: x 512 from a 1024-wide layout onto a 2048-wide screen gives 1024.
  x = static_cast<jint>(arith::div64(int64_t{ovix_Display::virtualWidth} * x, oldWidth));
  y = static_cast<jint>(arith::div64(int64_t{ovix_Display::virtualHeight} * y, oldHeight));
  // Only the translation changes; the rotate-scale part stays.
  transform->setTranslation(x, y);
}

void game_Widget::applyTransform() {
  transform->setTranslation(x, y);
  transform->setRotateScale(cos, sin, scaleX, scaleY);
}

void game_Widget::setAlpha(jint a) noexcept {
  // Alpha 0x80 over 0xFFFF0000 gives 0x80FF0000; bits of a above its low byte shift out.
  colour = static_cast<jint>((static_cast<uint32_t>(colour) & 0x00FFFFFFu) |
                             (static_cast<uint32_t>(a) << 24));
}

void game_Widget::setScale(jint s) { setScale2(s, s); }

void game_Widget::setScale2(jint sx, jint sy) {
  scaleX = sx;
  scaleY = sy;
  transform->setRotateScale(cos, sin, scaleX, scaleY);
}

void game_Widget::setRotation(jint radians) {
  cos = ovix_FP::cos(radians);
  sin = ovix_FP::sin(radians);
  transform->setRotateScale(cos, sin, scaleX, scaleY);
}

void game_Widget::setPosition(jint px, jint py) {
  x = px;
  y = py;
  transform->setTranslation(x, y);
}

void game_Widget::copyFrom(const game_Widget& other) {
  scaleX = other.scaleX;
  scaleY = other.scaleY;
  cos = other.cos;
  sin = other.sin;
  x = other.x;
  y = other.y;
  tag = other.tag;
  colour = other.colour;
  additive = other.additive;
  visible = other.visible;
  // Rebuilt from the copied inputs, so this widget keeps its own transform object.
  applyTransform();
}

void game_Widget::paintDrawable(const ovix_Drawable__ref& drawable) {
  if (!visible || !drawable) return;
  drawable->setColorPremultiplied(colour, additive);
  drawable->drawWithTransform(transform);
}
