// A text sprite of a native font: the platform renders its whole text into one texture,
// which an image shows. Setting a new text deletes the old texture at once, so a sprite
// holds at most one.
#pragma once

#include "engine/text/NativeFont.h"
#include "engine/text/TextSprite.h"

struct ovix_NativeTextSprite : ovix_TextSprite {
  OVIX_CLASS(ovix_NativeTextSprite, ovix_TextSprite)

  // Makes the image, kept for the sprite's life.
  ovix_NativeTextSprite();

  void dispose() override;  // deletes the texture's GL name now
  // The colour is the image's.
  jint getColor() override;
  void setColor(jint argb) override;
  void setColorPremultiplied(jint argb, jint additive) override;
  void draw() override;  // nothing while the sprite is empty
  void setFont(const ovix_Font__ref& font) override;
  // The old texture goes; a non-empty range is rendered by the font.
  ovix_TextSprite__ref setChars(const char__array__ref& chars, jint start, jint length,
                                jint align) override;

  // Called by the renderer: the sprite becomes width x height, showing that region of
  // the texture from its corner.
  void setTexture(const ovix_Texture__ref& texture, jint width, jint height);

  ovix_NativeFont__ref nativeFont;
  ovix_Image__ref image;
};
