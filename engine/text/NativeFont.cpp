/*
 * Fonts drawn by the platform. Metrics and widths come from a TextFont that nativeLoadFont loads
 * on demand, and the font owns it until destruction. renderIntoTexture runs the base class's
 * layoutLines and sizes a bitmap from textWidth, textHeight and the font's descent room. It turns
 * the int records into the back end's TextLayout, has the platform draw them as RGBA bytes, and
 * uploads those into a new texture that it hands to the sprite through setTexture.
 */
#include "engine/text/NativeFont.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLNatives.h"
#include "engine/graphics/Texture.h"
#include "engine/text/NativeTextSprite.h"
#include "engine/text/TextBackend.h"
#include "engine/text/TextNatives.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"

namespace {

constexpr jint kGlRgba = 0x1908;
constexpr jint kGlUnsignedByte = 0x1401;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The laid-out records of the font as the renderer's lines and coloured runs. A run's
// colour index picks from the palette; one outside it keeps the colour in force.
TextLayout rendererLayout(const ovix_NativeFont& font, const int__array__ref& palette,
                          jint align) {
  TextLayout layout;
  layout.textWidth = font.textWidth;
  layout.alignment = align;
  layout.runs.reserve(static_cast<size_t>(font.runCount));
  uint32_t colour = kWhite;
  for (jint i = 0; i < font.runCount; ++i) {
    // Each run record is four ints: first, end, width, colour index.
    const jint* r = font.runs->data + i * 4;
    // The colour carries over between runs. With palette {red, blue} and runs of index 1, 5, 0,
    // the second run stays blue and the third turns red.
    if (palette && r[3] >= 0 && r[3] < palette->length) {
      colour = static_cast<uint32_t>(palette->data[r[3]]);
    }
    // first and end index the whole chars array, not the laid-out range, which is why render is
    // given the whole array as its text.
    layout.runs.push_back({static_cast<size_t>(r[0]), static_cast<size_t>(r[1]), r[2],
                           palette ? colour : kWhite});
  }
  size_t nextRun = 0;
  for (jint i = 0; i < font.lineCount; ++i) {
    const jint* l = font.lines->data + i * 4;
    // firstRun is the sum of the earlier lines' counts. This works because layoutLineRuns appends
    // each line's runs just before that line's record, in order.
    size_t count = static_cast<size_t>(std::max(l[3], 0));
    layout.lines.push_back({l[2], nextRun, count});
    nextRun += count;
  }
  return layout;
}

}  // namespace

ovix_NativeFont::ovix_NativeFont() {
  platformFont = nullptr;
  lineHeight = 0;
  emptyLineHeight = 0;
}

ovix_NativeFont::~ovix_NativeFont() { nativeReleaseFont(this); }

jint ovix_NativeFont::getLineHeight() {
  // Every metric query calls the loader. It returns at once while a platform font is held; without
  // one (size 0 or less) it tries again and the heights stay 0.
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
  // Setting this font gives the sprite a nativeFont, so the sprite's setChars renders through
  // renderIntoTexture.
  sprite->setFont(ovix_Font__ref(this));
  return sprite;
}

bool ovix_NativeFont::canDisplay(const char__array__ref&, jint, jint) { return true; }

jint ovix_NativeFont::charsWidth(const char__array__ref& chars, jint start, jint length) {
  // A zero length returns 0 before the range check, even with null chars.
  if (length == 0) return 0;
  // Comparing start with chars->length - length avoids overflowing start + length.
  if (!chars || start < 0 || length < 0 || start > chars->length - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  nativeLoadFont(this);
  if (!platformFont) return 0;
  return platformFont->measure(
      std::u16string_view(chars->data + start, static_cast<size_t>(length)));
}

void ovix_NativeFont::renderIntoTexture(const ovix_NativeTextSprite__ref& sprite,
                                        const char__array__ref& chars, jint start, jint length,
                                        jint align) {
  if (!sprite) return;
  // layoutLines also checks the range and sets textWidth, textHeight and the line and run records
  // used below.
  layoutLines(sprite, chars, start, length);
  // With nothing to draw, the sprite stays empty, since setChars already cleared it.
  if (textWidth == 0 || !platformFont) return;

  // Room below the last baseline for the descenders; never less than one row.
  jint bitmapWidth = textWidth;
  jint bitmapHeight = std::max(textHeight + platformFont->descentRoom(), 1);
  bitmapWidth = std::min(bitmapWidth, kMaxTextBitmapSide);
  bitmapHeight = std::min(bitmapHeight, kMaxTextBitmapSide);
  jint textureWidth = bitmapWidth;
  jint textureHeight = bitmapHeight;
  // Take text 100 wide with height plus descent room 36. The texture becomes 128x64 and the bitmap
  // 101x37. The extra row and column stay within the texture, so a width of 128 stays 128.
  if (!ovix_GLCaps::has(ovix_GLCaps::kAnySizeTextures)) {
    textureWidth = ovix_MathUtil::nextPowerOfTwo(bitmapWidth);
    textureHeight = ovix_MathUtil::nextPowerOfTwo(bitmapHeight);
    bitmapWidth = std::min(bitmapWidth + 1, textureWidth);
    bitmapHeight = std::min(bitmapHeight + 1, textureHeight);
  }

  TextLayout layout = rendererLayout(*this, sprite->palette, align);
  std::vector<uint8_t> rgba;
  // The whole array is passed because run indexes are absolute positions in it.
  std::u16string_view text(chars->data, static_cast<size_t>(chars->length));
  // render may cut the width and height and writes them back, so the sizes below are the ones it
  // drew.
  if (!platformFont->render(text, layout, bitmapWidth, bitmapHeight, rgba)) {
    nativeLog(std::string_view("text bitmap could not be made"));
    return;
  }
  byte__array__ref pixels = newByteArray(static_cast<jint>(rgba.size()));
  std::memcpy(pixels->data, rgba.data(), rgba.size());

  // The texture can be larger than the bitmap; only the bitmap's top-left region is uploaded.
  ovix_Texture__ref texture =
      ovix_GL::createTexture(textureWidth, textureHeight, ovix_TextureFormat::kRgba);
  texture->bind();
  nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, bitmapWidth, bitmapHeight, kGlRgba,
                        kGlUnsignedByte, pixels);
  ovix_Texture::unbind();
  // The width is capped at textWidth, so the extra column is not shown: 100 in the example above,
  // while the height stays 37.
  sprite->setTexture(texture, std::min(textWidth, bitmapWidth), bitmapHeight);
}
