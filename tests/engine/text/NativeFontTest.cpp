// Native fonts and their text sprites on the real platform renderer (Pango and Cairo
// over the installed DejaVu and Noto CJK fonts) and real GLES 3 (headless): the text's
// texture, its palette colours where the glyphs are, and the font of the language.
#include "engine/text/NativeFont.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/NativeTextSprite.h"
#include "platform/linux/text/TextRenderer.h"
#include "runtime/String.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// The background colour that pixel checks expect wherever no glyph is drawn.
constexpr jint kOpaqueBlack = static_cast<jint>(0xFF000000);
// A full block: DejaVu draws it as a solid cell, so its middle has full coverage.
constexpr char16_t kBlock = u'\u2588';

char__array__ref chars(std::u16string_view text) {
  auto a = newCharArray(static_cast<jint>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) a->data[i] = text[i];
  return a;
}

class NativeFontTest : public RealRendererTest {
 protected:
  // Saves the language for TearDown and enables any-size textures by default. It also sets the
  // virtual and screen sizes to the headless surface, initialises Graphics2D and clears to black.
  void SetUp() override {
    RealRendererTest::SetUp();
    savedLanguage = ovix_System::languageCode.ref();
    ovix_GLCaps::caps = 1 << ovix_GLCaps::kAnySizeTextures;
    ovix_Display::virtualWidth = ovix_Display::screenWidth = HeadlessGL::kWidth;
    ovix_Display::virtualHeight = ovix_Display::screenHeight = HeadlessGL::kHeight;
    ovix_Graphics2D::init();
    ovix_GL::clear(kOpaqueBlack);
  }
  void TearDown() override {
    ovix_System::languageCode = savedLanguage;
    ovix_Display::virtualWidth = ovix_Display::screenWidth = 0;
    ovix_Display::virtualHeight = ovix_Display::screenHeight = 0;
    // Drops the bitmap sprite pool along with the other statics, as resetFonts does.
    ovix_BitmapTextSprite::pool = nullptr;
    RealRendererTest::TearDown();
  }

  // A font as the table would give it on a device in that language.
  ovix_NativeFont__ref font(const char16_t* language, jint size) {
    ovix_System::languageCode = jstr(language);
    auto f = make<ovix_NativeFont>();
    f->size = size;
    f->descentPercent = f->reservedPercent = f->emptyLinePercent = 100;
    return f;
  }
  ovix_NativeTextSprite__ref spriteOf(const ovix_NativeFont__ref& f) {
    return ref_cast<ovix_NativeTextSprite__ref>(f->createTextSprite());
  }
  void setText(const ovix_NativeTextSprite__ref& s, std::u16string_view text, jint align = 0) {
    auto a = chars(text);
    s->setChars(a, 0, a->length, align);
  }
  void expectPixel(int x, int y, Rgba expected) {
    Rgba actual = context->pixel(x, y);
    // Accepts a pixel within 2 of the expected colour, allowing for rounding when the texture is
    // drawn.
    EXPECT_TRUE(near(actual, expected, 2))
        << "at (" << x << ", " << y << "): " << toString(actual) << ", expected "
        << toString(expected);
  }

  java_lang_String__ref savedLanguage;
};

// Character 12 is the code character, so the text is four blocks split by codes 1, 2 and 9. The
// loop runs once with any-size textures and once with caps 0, where the texture must be a power of
// two on both sides.
TEST_F(NativeFontTest, PaletteColoursLandWhereTheGlyphsAre) {
  auto f = font(u"de", 24);
  jint block = f->charsWidth(chars(std::u16string(1, kBlock)), 0, 1);
  // A block wider than 8 leaves its middle pixel well inside the glyph.
  ASSERT_GT(block, 8);
  // Red, green, half-transparent red; index 9 is outside the palette and keeps the
  // colour in force.
  std::u16string text = {kBlock, 12, u'1', kBlock, 12, u'2', kBlock, 12, u'9', kBlock};
  for (jint caps : {1 << ovix_GLCaps::kAnySizeTextures, 0}) {
    SCOPED_TRACE(caps);
    ovix_GLCaps::caps = caps;
    ovix_GL::clear(kOpaqueBlack);
    auto s = spriteOf(f);
    s->setPalette(newIntArray(3));
    s->palette->data[0] = static_cast<jint>(0xFFFF0000);
    s->palette->data[1] = static_cast<jint>(0xFF00FF00);
    s->palette->data[2] = static_cast<jint>(0x80FF0000);
    setText(s, text);
    EXPECT_EQ(s->getWidth(), f->textWidth);
    // The sprite may be up to one pixel narrower than four separately measured blocks.
    EXPECT_GE(s->getWidth(), 4 * block - 1);
    EXPECT_LE(s->getWidth(), 4 * block);
    EXPECT_GE(s->getHeight(), f->getLineHeight());
    const ovix_Texture__ref& t = s->image->getTexture();
    ASSERT_TRUE(t);
    if (caps == 0) {
      // x & (x - 1) is 0 only for a power of two, or for 0.
      EXPECT_EQ(t->getWidth() & (t->getWidth() - 1), 0);
      EXPECT_EQ(t->getHeight() & (t->getHeight() - 1), 0);
    } else {
      EXPECT_EQ(t->getWidth(), s->getWidth());
      EXPECT_EQ(t->getHeight(), s->getHeight());
    }
    // The pixel checks assume this puts the top left of the text at (4, 10).
    s->drawAnchored(0, 4, 10);
    EXPECT_EQ(context->error(), 0u);
    int y = 10 + f->getLineHeight() / 2;
    expectPixel(4 + block / 2, y, {255, 0, 0, 255});
    expectPixel(4 + block + block / 2, y, {0, 255, 0, 255});
    // The 0x80 red palette entry over black reads as about 128. The block after code 9 keeps that
    // colour.
    expectPixel(4 + 2 * block + block / 2, y, {128, 0, 0, 255});
    expectPixel(4 + 3 * block + block / 2, y, {128, 0, 0, 255});
    expectPixel(4 + 4 * block + 3, y, {0, 0, 0, 255});
  }
}

TEST_F(NativeFontTest, WithoutPaletteTheTextIsWhiteAndCodesAreCharacters) {
  auto f = font(u"de", 24);
  auto s = spriteOf(f);
  // Plain blocks give the width to compare against; with no palette, the code and its digit are
  // drawn and widen the text.
  setText(s, std::u16string{kBlock, kBlock});
  jint plain = s->getWidth();
  setText(s, std::u16string{kBlock, 12, u'1', kBlock});
  EXPECT_GT(s->getWidth(), plain);  // the code and its digit take room
  s->drawAnchored(0, 0, 0);
  expectPixel(f->charsWidth(chars(std::u16string(1, kBlock)), 0, 1) / 2, f->getLineHeight() / 2,
              {255, 255, 255, 255});
}

TEST_F(NativeFontTest, KoreanIsDrawnWithTheKoreanNotoFamily) {
  auto f = font(u"ko", 28);
  auto s = spriteOf(f);
  std::u16string text = u"\uD55C\uAD6D\uC5B4";  // "Korean", in Hangul
  setText(s, text);
  // The platform font only exists once setChars has laid out text with it.
  ASSERT_TRUE(f->platformFont);
  const auto& pf = *ovix_platform::asPangoTextFont(f->platformFont);
  EXPECT_EQ(ovix_platform::textFontFamily(pf), "Noto Sans CJK KR");
  EXPECT_EQ(ovix_platform::textFamiliesUsed(pf, text), std::vector<std::string>{"Noto Sans CJK KR"});
  EXPECT_EQ(f->breakThreshold, 512);  // read() sets it; a font made by hand keeps the default

  ASSERT_GT(s->getWidth(), 3 * 20);
  s->drawAnchored(0, 0, 0);
  EXPECT_EQ(context->error(), 0u);
  // Counts bright pixels inside the sprite, clipped to the surface, to show the glyphs were drawn;
  // the pixels just to its right must stay black.
  int lit = 0;
  for (int y = 0; y < s->getHeight() && y < HeadlessGL::kHeight; ++y)
    for (int x = 0; x < s->getWidth() && x < HeadlessGL::kWidth; ++x)
      lit += context->pixel(x, y).r > 128;
  EXPECT_GT(lit, 60);
  for (int x = s->getWidth() + 2; x < s->getWidth() + 12; ++x)
    expectPixel(x, s->getHeight() / 2, {0, 0, 0, 255});
}

TEST_F(NativeFontTest, AnEmptyTextDeletesTheTextureAndDrawsNothing) {
  auto f = font(u"de", 20);
  auto s = spriteOf(f);
  setText(s, u"abc");
  ovix_Texture__ref old = s->image->getTexture();
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->isDeleted());
  // Each pass first sets "abc" again, so there is a live texture for the empty text to delete. A
  // default view and "\n\n" both count as empty.
  for (std::u16string_view empty : {std::u16string_view(), std::u16string_view(u"\n\n")}) {
    setText(s, u"abc");
    old = s->image->getTexture();
    setText(s, empty);
    EXPECT_TRUE(old->isDeleted());
    EXPECT_EQ(s->getWidth(), 0);
    EXPECT_EQ(s->getHeight(), 0);
    ovix_GL::clear(kOpaqueBlack);
    s->drawAnchored(0, 0, 0);
    expectPixel(2, 5, {0, 0, 0, 255});
  }
  // A disposed sprite has lost its texture and shows nothing either.
  setText(s, u"abc");
  s->dispose();
  EXPECT_EQ(s->getWidth(), 0);
  ovix_GL::clear(kOpaqueBlack);
  s->drawAnchored(0, 0, 0);
  expectPixel(2, 5, {0, 0, 0, 255});
  EXPECT_EQ(context->error(), 0u);
}

TEST_F(NativeFontTest, ATextWiderThanABitmapIsCutToTheLargestSide) {
  auto f = font(u"de", 24);
  auto s = spriteOf(f);
  // 400 blocks exceed kMaxTextBitmapSide, so the sprite and its texture are cut to that side. A
  // white pixel 3 short of the surface's right edge shows the drawn part reaches it.
  setText(s, std::u16string(400, kBlock));
  EXPECT_GT(f->textWidth, kMaxTextBitmapSide);
  EXPECT_EQ(s->getWidth(), kMaxTextBitmapSide);
  EXPECT_EQ(s->image->getTexture()->getWidth(), kMaxTextBitmapSide);
  s->drawAnchored(0, 0, 0);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(HeadlessGL::kWidth - 3, f->getLineHeight() / 2, {255, 255, 255, 255});
}

TEST_F(NativeFontTest, WithoutAnyPlatformFontNothingIsMeasuredOrDrawn) {
  // At size 0 no platform font is made, so the line height, widths and sprite are all 0.
  auto f = font(u"de", 0);
  EXPECT_EQ(f->getLineHeight(), 0);
  EXPECT_EQ(f->charsWidth(chars(u"abc"), 0, 3), 0);
  auto s = spriteOf(f);
  setText(s, u"abc");
  EXPECT_EQ(s->getWidth(), 0);
  EXPECT_FALSE(f->platformFont);
  // A sprite given some other kind of font stays empty.
  auto other = make<ovix_NativeTextSprite>();
  other->setFont(nullptr);
  setText(other, u"abc");
  EXPECT_EQ(other->getWidth(), 0);
  // And a bitmap sprite given a native font lays out nothing.
  auto bitmap = make<ovix_BitmapTextSprite>();
  // A bitmap sprite given a native font must end up with width 0 and no indices.
  bitmap->setFont(font(u"de", 20));
  bitmap->setCharsFromString(jstr(u"abc"), 0);
  EXPECT_EQ(bitmap->getWidth(), 0);
  EXPECT_EQ(bitmap->indexCount, 0);
}

}  // namespace
}  // namespace ovix_test
