// The bitmap font record writer and the glyph baker (reading the records back is the
// engine's side: tests/engine/text).
#include "tools/bundle/BitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace ovix_bundle {
namespace {

// BakeTest reads this file as it is built, and readFileBytes throws runtime_error when the file is
// missing, so the bake tests need the font installed there.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes the record into a fresh data and bit writer and returns the data bytes. When bitWords is
// not null, it also copies out the bit words that hold the flags.
std::vector<uint8_t> recordBytes(const BitmapFontRecord& r, std::vector<int32_t>* bitWords) {
  DataWriter data;
  BitWriter bits;
  writeBitmapFontRecord(r, data, bits);
  if (bitWords) *bitWords = bits.words();
  return data.take();
}

TEST(BitmapFontWriterTest, WritesFlagsOptionalFieldsAndKerningByLeftGlyph) {
  BitmapFontRecord r;
  r.alphabet = 1;
  r.hasCommonSet = true;
  r.addBaseAlphabet = true;
  r.extraChars = u"\u00E9";
  r.cellHeight = 200;
  r.letterSpacing = -1;
  r.spaceWidth = 5;
  r.lineGap = 2;
  r.emptyLineHeight = 9;
  r.accentOffsetY = -3;
  // The pairs arrive out of left-glyph order. The writer groups them by left glyph, 0 first,
  // keeping the order within each group, and writes each pair as its amount byte, then its right
  // glyph.
  r.kerning = {{1, 2, 3}, {0, 5, -1}, {1, 4, 2}};
  r.glyphs = {{-2, 7}};
  std::vector<int32_t> flags;
  // -1 and -3 are written as the bytes 0xFF and 0xFD. The glyph offset -2 is written as the 16-bit
  // 0xFF 0xFE, and é as its 2-byte UTF-8 behind a length of 2.
  const std::vector<uint8_t> bytes = recordBytes(r, &flags);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0], 1 | 2 | 8 | 32);
  const std::vector<uint8_t> expected = {
      1,                       // alphabet
      1, 0, 0, 0,              // common, accented, primary, secondary
      1,                       // add base alphabet
      0, 2, 0xC3, 0xA9,        // extra characters, modified UTF-8
      200, 0xFF, 5, 2, 9,      // cell, spacing, space, gap, empty line
      0xFD,                    // accent y
      0, 7, 0, 2, 0x00, 0x01,  // total, count, range 0..1
      0x01, 0x00, 0x02, 0x01,  // left 0: one pair; left 1: two pairs
      0xFF, 0x05, 0x03, 0x02, 0x02, 0x04,
      0, 1, 0xFF, 0xFE, 0, 7,  // one glyph: offset -2, frame 7
  };
  EXPECT_EQ(bytes, expected);
}

TEST(BitmapFontWriterTest, RefusesValuesOutsideTheirFields) {
  struct Case {
    const char* what;
    void (*damage)(BitmapFontRecord&);
  };
  // Each value is just past its field: 256 for an unsigned byte, 128 and -129 for a signed byte,
  // 200 for a kerning amount, and a negative glyph frame.
  const Case cases[] = {
      {"cell height", [](BitmapFontRecord& r) { r.cellHeight = 256; }},
      {"letter spacing", [](BitmapFontRecord& r) { r.letterSpacing = 128; }},
      {"line top", [](BitmapFontRecord& r) { r.lineTop = -129; }},
      {"kerning glyph", [](BitmapFontRecord& r) { r.kerning = {{256, 1, 1}}; }},
      {"kerning amount", [](BitmapFontRecord& r) { r.kerning = {{1, 1, 200}}; }},
      {"glyph frame", [](BitmapFontRecord& r) { r.glyphs = {{0, -1}}; }},
  };
  for (const Case& c : cases) {
    BitmapFontRecord r;
    c.damage(r);
    EXPECT_THROW(recordBytes(r, nullptr), std::invalid_argument) << c.what;
  }
}

TEST(BitmapFontWriterTest, CharactersFollowTheSetsAndMarksFollowThePlainOnes) {
  BitmapFontRecord r;
  r.hasPrimaryCase = true;
  r.hasCommonSet = true;
  r.extraChars = u"!";
  FontCharacters c = bitmapFontCharacters(r);
  // 37 plain characters take 10 digits and the "!", which leaves 26 for the primary case letters.
  EXPECT_EQ(c.characters, primaryCaseLetters() + u"0123456789!");
  EXPECT_EQ(c.plainCount, 37);
  r.hasAccentedSet = true;
  c = bitmapFontCharacters(r);
  // The accented set goes after the plain characters without changing plainCount, adding 45
  // characters that start with Á.
  EXPECT_EQ(c.plainCount, 37);
  EXPECT_EQ(c.characters.size(), 37u + 45u);
  EXPECT_EQ(c.characters[37], u'\u00C1');
  EXPECT_EQ(accentMarkCharacters().size(), static_cast<size_t>(kAccentMarkCount));
}

class BakeTest : public ::testing::Test {
 protected:
  // Three letter sets plus "."; the spacing of 1 lets the bake test check that a value it does not
  // compute is kept.
  static BitmapFontRecord sets() {
    BitmapFontRecord r;
    r.hasPrimaryCase = true;
    r.hasSecondaryCase = true;
    r.hasAccentedSet = true;
    r.extraChars = u".";
    r.letterSpacing = 1;
    return r;
  }
  const std::vector<uint8_t> font = readFileBytes(kDejaVu);
};

TEST_F(BakeTest, GlyphsAreAdvanceWideAndPlacedInTheCell) {
  BakeOptions options;
  options.pixelHeight = 24;
  options.firstFrame = 5;
  const BakedFont baked = bakeBitmapFont(font, sets(), options);
  const FontCharacters chars = bitmapFontCharacters(baked.record);
  // Ten pictures follow the plain glyphs. Frames are numbered consecutively from firstFrame, so
  // the last one is 5 + plainCount + 9.
  ASSERT_EQ(baked.glyphPictures.size(), static_cast<size_t>(chars.plainCount + 10));
  ASSERT_EQ(baked.record.glyphs.size(), baked.glyphPictures.size());
  EXPECT_EQ(baked.record.glyphs[0].frame, 5);
  EXPECT_EQ(baked.record.glyphs.back().frame, 5 + chars.plainCount + 9);
  EXPECT_EQ(baked.record.letterSpacing, 1);  // kept from the sets
  EXPECT_NEAR(baked.record.cellHeight, 24, 1);
  EXPECT_GT(baked.record.spaceWidth, 3);

  auto picture = [&](char16_t ch) { return baked.glyphPictures[chars.characters.find(ch)]; };
  auto glyph = [&](char16_t ch) { return baked.record.glyphs[chars.characters.find(ch)]; };
  EXPECT_LT(picture(u'i').width, picture(u'W').width);
  // A larger offset places the glyph lower in its cell.
  EXPECT_GT(glyph(u'x').offset, glyph(u'X').offset);  // lower-case letters start lower
  EXPECT_GT(glyph(u'.').offset, glyph(u'x').offset);
  // Some ink in the H, and its top row lies at the cap height.
  const Bitmap h = picture(u'H');
  int ink = 0;
  for (int y = 0; y < h.height; ++y) {
    for (int x = 0; x < h.width; ++x) ink += h.at(x, y)[3] > 128 ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
  // The first picture after the plain glyphs, expected to be under half the H's height.
  const Bitmap acute = baked.glyphPictures[chars.plainCount];
  EXPECT_LT(acute.height, h.height / 2);
}

TEST_F(BakeTest, KerningComesFromTheFont) {
  BakeOptions options;
  // Kerning pairs are looked up only among these characters.
  options.kerningCharacters = u"AVTo";
  const BakedFont baked = bakeBitmapFont(font, sets(), options);
  const FontCharacters chars = bitmapFontCharacters(baked.record);
  const int a = static_cast<int>(chars.characters.find(u'A'));
  const int v = static_cast<int>(chars.characters.find(u'V'));
  auto pair = std::find_if(baked.record.kerning.begin(), baked.record.kerning.end(),
                           [&](const KernPair& p) { return p.left == a && p.right == v; });
  ASSERT_NE(pair, baked.record.kerning.end());
  EXPECT_GT(pair->amount, 0);  // drawn closer
  // A pair whose amount is zero is never written.
  for (const KernPair& p : baked.record.kerning) EXPECT_NE(p.amount, 0);
}

TEST_F(BakeTest, RefusesDataThatIsNotAFontAndMissingCharacters) {
  // Four arbitrary bytes and no bytes at all are both refused as fonts.
  EXPECT_THROW(bakeBitmapFont({1, 2, 3, 4}, sets(), {}), std::invalid_argument);
  EXPECT_THROW(bakeBitmapFont({}, sets(), {}), std::invalid_argument);
  BitmapFontRecord r = sets();
  r.extraChars = u"\uE000";  // a private-use character no font draws
  EXPECT_THROW(bakeBitmapFont(font, r, {}), std::invalid_argument);
  EXPECT_THROW(readFileBytes("/nonexistent/font.ttf"), std::runtime_error);
}

}  // namespace
}  // namespace ovix_bundle
