// Bitmap text on real GLES 3 (Mesa llvmpipe, headless): a sprite draws each glyph's
// texels in the palette colour its colour code chose, and nothing between the glyphs.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/EngineText.h"
#include "platform/linux/files/FilesConfig.h"
#include "engine/graphics/GLNatives.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class BitmapTextRealGLTest : public RealRendererTest {
 protected:
  void TearDown() override {
    resetFonts();
    ovix_BitmapTextSprite::pool = nullptr;
    RealRendererTest::TearDown();
  }

  // The glyph page: each plain glyph's frame (10 wide, side by side) holds ink in its
  // left 6 columns only.
  static ovix_Image__ref glyphPage() {
    constexpr int kW = 1024, kH = 32;
    std::vector<uint8_t> texels(size_t(kW) * kH * 4, 0);
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < 760; ++x) {
        if (x % kGlyphWidth < 6) std::memset(&texels[(size_t(y) * kW + x) * 4], 255, 4);
      }
    }
    auto texture = ovix_GL::createTexture(kW, kH, ovix_TextureFormat::kRgba);
    byte__array__ref pixels = byteArrayOf(texels);
    texture->bind();
    nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, kW, kH, 0x1908, 0x1401, pixels);
    ovix_Texture::unbind();
    auto page = make<ovix_Image>();
    page->set(0, 0, kW, kH, texture);
    return page;
  }

  void expectPixel(int x, int y, Rgba expected) {
    Rgba actual = context->pixel(x, y);
    EXPECT_TRUE(near(actual, expected, 1))
        << "at (" << x << ", " << y << "): " << toString(actual) << ", expected "
        << toString(expected);
  }
};

TEST_F(BitmapTextRealGLTest, DrawsPaletteColoursWhereTheGlyphsAre) {
  ovix_BitmapFont__ref font = loadTestFont(standardFontRecord(), glyphPage());
  auto sprite = ref_cast<ovix_BitmapTextSprite__ref>(font->createTextSprite());
  int__array__ref palette = newIntArray(3);
  palette->data[0] = -1;
  palette->data[1] = static_cast<jint>(0xFFFF0000);
  palette->data[2] = static_cast<jint>(0xFF00FF00);
  sprite->setPalette(palette);
  sprite->setCharsFromString(jstr(u"a\f1b\f2c\nd"), 0);

  ovix_GL::clear(static_cast<jint>(0xFF000000));
  sprite->drawAnchored(0, 20, 30);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(23, 40, {255, 255, 255, 255});  // a
  expectPixel(33, 40, {255, 0, 0, 255});      // b
  expectPixel(43, 40, {0, 255, 0, 255});      // c
  expectPixel(23, 64, {0, 255, 0, 255});      // d, next line: the colour carries on
  expectPixel(28, 40, {0, 0, 0, 255});        // the glyph's empty columns
  expectPixel(52, 40, {0, 0, 0, 255});        // after the text
  expectPixel(23, 27, {0, 0, 0, 255});        // above it
}

ovix_Loadable__ref createTextOrFail(jint typeId) {
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) throwNew<java_lang_IllegalArgumentException>();
  return object;
}

// The demo bundle's fonts as the game loads them: glyph pages decoded, both fonts read,
// kerning and accented letters present, and text drawn inside its own box only.
TEST_F(BitmapTextRealGLTest, TheDemoFontsLoadAndDraw) {
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  ovix_Font::resourceOpener = &nativeOpenResource;
  ovix_ObjectFactory::setCreator(&createTextOrFail);
  ovix_Font::loadFonts(true);
  ovix_platform::filesConfig().resourcesFolder.clear();
  ASSERT_TRUE(ovix_Font::fonts);
  // Two bitmap fonts, the native font, the banner font, then two that share glyphs.
  ASSERT_EQ(ovix_Font::fonts->length, 6);
  auto body = ref_cast<ovix_BitmapFont__ref>(ovix_Font::get(0));
  auto title = ref_cast<ovix_BitmapFont__ref>(ovix_Font::get(1));
  EXPECT_GT(title->getLineHeight(), body->getLineHeight());
  EXPECT_TRUE(body->canDisplayString(jstr(u"\u00C9t\u00E9 \u00FCber na\u00EFve 42%")));
  ASSERT_NE(body->kernFirst, INT_MAX);
  EXPECT_LT(body->stringWidth(jstr(u"AV")), body->stringWidth(jstr(u"A")) +
                                                body->stringWidth(jstr(u"V")));

  auto sprite = ref_cast<ovix_BitmapTextSprite__ref>(title->createTextSprite());
  ASSERT_TRUE(title->texture);
  sprite->setCharsFromString(jstr(u"H\u00E9"), 0);
  ovix_GL::clear(static_cast<jint>(0xFF000000));
  constexpr int kX = 10, kY = 10;
  sprite->drawAnchored(0, kX, kY);
  EXPECT_EQ(context->error(), 0u);
  int inside = 0, outside = 0;
  for (int y = 0; y < HeadlessGL::kHeight; ++y) {
    for (int x = 0; x < HeadlessGL::kWidth; ++x) {
      if (context->pixel(x, y).r < 128) continue;
      const bool in = x >= kX && x < kX + sprite->width && y >= kY && y < kY + sprite->height;
      ++(in ? inside : outside);
    }
  }
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
  ovix_SpriteSheet::sheets = nullptr;
}

}  // namespace
}  // namespace ovix_test
