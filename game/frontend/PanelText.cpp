/*
 * Shared text and frame helpers for the modal panels. Every text helper accepts a null sprite and
 * then does nothing or answers 0, so callers need no font checks. Numbers and the empty text are
 * laid out through the shared text builder of the util class, and both painters reuse its shared
 * transform B after resetting it to identity.
 */
#include "game/frontend/PanelText.h"

#include "engine/core/Display.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/Util.h"
#include "runtime/Arith.h"

ovix_TextSprite__ref game_PanelText::sprite(jint font, jint argb) {
  ovix_Font__ref f = ovix_Font::get(font);
  if (!f) return nullptr;
  ovix_TextSprite__ref made = f->createTextSprite();
  made->setColorPremultiplied(argb, 0);
  return made;
}

void game_PanelText::setText(const ovix_TextSprite__ref& sprite,
                             const java_lang_String__ref& text, jint align) {
  if (!sprite) return;
  if (text) {
    sprite->setCharsFromString(text, align);
    return;
  }
  // A null text lays out as the empty string by clearing the shared builder instead of making a
  // new string.
  ovix_StringBuilder__ref empty = game_Util::sharedText.ref();
  empty->clear();
  sprite->setCharsFromBuffer(empty, align);
}

void game_PanelText::setNumber(const ovix_TextSprite__ref& sprite, jint value, bool withPlus) {
  if (!sprite) return;
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  // Examples: 5 with the sign gives "+5", 0 gives "0" either way, and -3 gives "-3" because the
  // minus comes from appendInt.
  if (withPlus && value > 0) text->appendChar(u'+');
  text->appendInt(value);
  sprite->setCharsFromBuffer(text, 0);
}

jint game_PanelText::width(const ovix_TextSprite__ref& sprite) {
  return sprite ? sprite->getWidth() : 0;
}

jint game_PanelText::height(const ovix_TextSprite__ref& sprite) {
  return sprite ? sprite->getHeight() : 0;
}

// For a virtual height of 480 this is (480 - 256) / 2 = 112, whatever the panel's own height.
jint game_PanelText::panelTop() { return (ovix_Display::virtualHeight - kMinHeight) / 2; }

void game_PanelText::paintModalFrame(jint height, const ovix_TextSprite__ref& header) {
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  const jint top = panelTop();
  ovix_Graphics2D::fillRect(kDim, 0, 0, static_cast<float>(w), static_cast<float>(h));
  if (ovix_Image__ref frame = ovix_Image::get(kFrameImage)) {
    const ovix_AffineFP__ref& t = game_Util::sharedTransformB.ref();
    t->setIdentity();
    // Scales are 16.16 fixed point: x stays 0x10000 (1.0) and y is height over the image height,
    // so a 150-pixel frame stretched to 300 gets 0x20000 (2.0).
    t->setScale(0x10000, arith::div(arith::shl(height, 16), frame->getHeight()));
    frame->setColor(-1);
    frame->drawAnchoredTransformed(arith::shl((w - frame->getWidth()) / 2, 16),
                                   arith::shl(top, 16), 0, t);
  }
  if (header) {
    // The header's bottom stands half its own height above the frame's top, centred across the
    // screen.
    paintPulsing(header, w / 2, top - header->getHeight() / 2,
                 ovix_Drawable::kHCenter | ovix_Drawable::kBottom);
  }
}

void game_PanelText::paintPulsing(const ovix_TextSprite__ref& sprite, jint x, jint y, jint anchor) {
  if (!sprite) return;
  // Without an animation curve at that entry the sprite is drawn at scale 1.0.
  jint scale = 0x10000;
  ovix_Loadable__ref object = game_Util::objectAt(kPulseCurveEntry);
  if (isInstanceOf<ovix_AnimCurve>(object)) {
    auto* curve = static_cast<ovix_AnimCurve*>(object.get());
    // The text pulses with the curve's period, whenever the panel opened.
    scale = curve->evaluate(arith::rem(ovix_Display::frameCount, curve->getDuration()))->data[0];
  }
  const ovix_AffineFP__ref& t = game_Util::sharedTransformB.ref();
  t->setIdentity();
  t->setScale(scale, scale);
  sprite->drawAnchoredTransformed(arith::shl(x, 16), arith::shl(y, 16), anchor, t);
}
