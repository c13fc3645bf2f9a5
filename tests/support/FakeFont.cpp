/*
 * Implements the fixed-advance fake font. A width is the character count times kAdvance. Each
 * sprite lays out its text by counting line feeds and logs every draw, as UTF-8, through the draw
 * recorder. Counters on the font and on its sprites let tests see how often each was measured,
 * made, laid out, drawn or disposed.
 */
#include "tests/support/FakeFont.h"

#include <algorithm>

#include "tests/support/DrawRecorder.h"

namespace ovix_test {

jint FakeFont::charsWidth(const char__array__ref&, jint, jint length) {
  ++widthCalls;
  // For example, 5 characters measure 5 × 10 = 50 pixels, whatever the characters are.
  return kAdvance * length;
}

ovix_TextSprite__ref FakeFont::createTextSprite() {
  ++spritesMade;
  FakeTextSprite__ref s = make<FakeTextSprite>();
  s->setFont(ovix_Font__ref(this));
  return s;
}

ovix_TextSprite__ref FakeTextSprite::setChars(const char__array__ref& chars, jint start,
                                              jint length, jint align) {
  text.assign(chars->data + start, chars->data + start + length);
  flags = align;
  ++layouts;
  // Lines are separated by line feeds; the widest sets the width.
  jint lines = 1, longest = 0, current = 0;
  for (char16_t c : text) {
    if (c == u'\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  width = longest * FakeFont::kAdvance;
  height = text.empty() ? 0 : lines * FakeFont::kLineHeight;
  return ovix_TextSprite__ref(this);
}

void FakeTextSprite::draw() {
  ++draws;
  DrawRecorder::recordDrawable(*this, utf8(text));
}

// Encodes each UTF-16 unit on its own into one, two or three bytes; for example, U+00E9 becomes C3
// A9.
std::string utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace ovix_test
