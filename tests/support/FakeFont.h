// A font of fixed advances for the toolkit's tests: every character 10 pixels wide,
// every line 20 pixels high, no gap. Its text sprites keep their text and layout
// flags, answer their laid-out size and log their draws to the draw recorder.
#pragma once

#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"

namespace ovix_test {

OVIX_REF(FakeFont, ovix_Font);
OVIX_REF(FakeTextSprite, ovix_TextSprite);

struct FakeFont : ovix_Font {
  using ref = FakeFont__ref;
  static constexpr jint kAdvance = 10;
  static constexpr jint kLineHeight = 20;

  jint getLineHeight() override { return kLineHeight; }
  jint getLineGap() override { return 0; }
  jint getEmptyLineHeight() override { return kLineHeight; }
  jint charsWidth(const char__array__ref& chars, jint start, jint length) override;
  ovix_TextSprite__ref createTextSprite() override;
  bool canDisplay(const char__array__ref&, jint, jint) override { return true; }

  int spritesMade = 0;
  int widthCalls = 0;  // each measurement asks the width of every line
};

struct FakeTextSprite : ovix_TextSprite {
  using ref = FakeTextSprite__ref;

  ovix_TextSprite__ref setChars(const char__array__ref& chars, jint start, jint length,
                                jint align) override;
  void draw() override;
  void dispose() override { ++disposals; }

  std::u16string text;
  jint flags = 0;
  int layouts = 0;
  int draws = 0;
  int disposals = 0;
};

// The UTF-8 form of a sprite's text, for messages and the draw log.
std::string utf8(const std::u16string& text);

}  // namespace ovix_test
