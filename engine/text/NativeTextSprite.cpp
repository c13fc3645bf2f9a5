/*
 * Gives a native text sprite one image that shows the texture the native font renders. Zero width
 * and height mark an empty sprite, which draw skips. Both setChars and dispose clear the image and
 * zero the size before anything new can be rendered, so a failed render leaves the sprite empty.
 */
#include "engine/text/NativeTextSprite.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"

ovix_NativeTextSprite::ovix_NativeTextSprite() { image = make<ovix_Image>(); }

void ovix_NativeTextSprite::dispose() {
  // Without its texture the sprite has nothing to show.
  width = 0;
  height = 0;
  image->dispose();
}

jint ovix_NativeTextSprite::getColor() { return image->getColor(); }

void ovix_NativeTextSprite::setColor(jint argb) { image->setColor(argb); }

void ovix_NativeTextSprite::setColorPremultiplied(jint argb, jint additive) {
  // premultiply combines the colour with the additive part, and the image simply takes the result.
  image->setColor(premultiply(argb, additive));
}

void ovix_NativeTextSprite::draw() {
  if (width != 0) image->draw();
}

void ovix_NativeTextSprite::setFont(const ovix_Font__ref& f) {
  // Only a native font can render; any other leaves the sprite empty.
  nativeFont = isInstanceOf<ovix_NativeFont>(f) ? ref_cast<ovix_NativeFont__ref>(f) : nullptr;
  ovix_TextSprite::setFont(f);
}

ovix_TextSprite__ref ovix_NativeTextSprite::setChars(const char__array__ref& chars, jint start,
                                                     jint length, jint align) {
  width = 0;
  height = 0;
  image->dispose();
  if (length != 0 && nativeFont) {
    nativeFont->renderIntoTexture(ovix_NativeTextSprite__ref(this), chars, start, length, align);
  }
  return ovix_TextSprite__ref(this);
}

void ovix_NativeTextSprite::setTexture(const ovix_Texture__ref& texture, jint w, jint h) {
  width = w;
  height = h;
  // The image shows the region from (0, 0) to (w, h) of the texture.
  image->set(0, 0, w, h, texture);
}
