#include "engine/text/NativeFont.h"

#include "engine/text/NativeTextSprite.h"
#include "engine/text/TextNatives.h"

ovix_NativeFont::ovix_NativeFont() {
  platformFont = nullptr;
  lineHeight = 0;
  emptyLineHeight = 0;
}

ovix_NativeFont::~ovix_NativeFont() { nativeReleaseFont(this); }

jint ovix_NativeFont::getLineHeight() {
  nativeLoadFont(this);
  return lineHeight;
}

jint ovix_NativeFont::getLineGap() {
  nativeLoadFont(this);
  return lineGap;
}

jint ovix_NativeFont::getEmptyLineHeight() {
  nativeLoadFont(this);
  return emptyLineHeight;
}

ovix_TextSprite__ref ovix_NativeFont::createTextSprite() {
  auto sprite = make<ovix_NativeTextSprite>();
  sprite->setFont(ovix_Font__ref(this));
  return sprite;
}

bool ovix_NativeFont::canDisplay(const char__array__ref&, jint, jint) { return true; }
