// A font drawn by the platform (the text back end: Pango over fontconfig on Linux): its
// metrics come from the platform font chosen for the device language, loaded on first
// use and kept; its text is measured by the platform and rendered into one texture per
// text sprite.
#pragma once

#include "engine/text/NativeFontBase.h"

class TextFont;

struct ovix_NativeFont : ovix_NativeFontBase {
  OVIX_CLASS(ovix_NativeFont, ovix_NativeFontBase)

  ovix_NativeFont();
  // Releases the platform font.
  ~ovix_NativeFont() override;

  jint getLineHeight() override;
  jint getLineGap() override;
  jint getEmptyLineHeight() override;
  // The platform's width of the range, rounded up; 0 without a platform font.
  jint charsWidth(const char__array__ref& chars, jint start, jint length) override;
  ovix_TextSprite__ref createTextSprite() override;
  // The platform falls back through its fonts, so every character draws.
  bool canDisplay(const char__array__ref& chars, jint start, jint length) override;
  // Lays the range out, renders it into a new texture and gives that to the
  // sprite; an empty layout leaves the sprite as it is.
  virtual void renderIntoTexture(const ovix_NativeTextSprite__ref& sprite,
                                 const char__array__ref& chars, jint start, jint length,
                                 jint align);

  // The text back end's font (owned; null until loaded).
  TextFont* platformFont = nullptr;
  jint lineHeight = 0;
  jint emptyLineHeight = 0;
};
