// Bitmap fonts: the record as the builder writes it, the character string, the glyph and
// kerning rules, widths, and the layout's quads (read back from the scratch vertices).
#include "engine/text/BitmapFont.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "engine/core/DataReader.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/VertexArray.h"
#include "engine/text/BitmapTextSprite.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

using ovix_bundle::BitmapFontRecord;

// Fixture for the font-record tests. TearDown resets the font table after each test, so a font
// loaded by one test cannot come back from ovix_Font::get in the next.
class BitmapFontTest : public ::testing::Test {
 protected:
  void TearDown() override { resetFonts(); }
};

TEST_F(BitmapFontTest, RecordWithoutOptionalFieldsReadsDefaults) {
  BitmapFontRecord r = standardFontRecord();
  // A negative spacing is set so the test also shows that the value comes back with its sign.
  r.letterSpacing = -1;
  ovix_BitmapFont__ref font = loadTestFont(r);
  EXPECT_EQ(font->accentOffsetX, 0);
  EXPECT_EQ(font->accentOffsetY, 0);
  EXPECT_EQ(font->lineTop, 0);
  // A font without kerning pairs holds INT_MAX in kernFirst, and getKerning then answers 0 even
  // for the pair (0, 1).
  EXPECT_EQ(font->kernFirst, INT_MAX);
  EXPECT_EQ(font->getKerning(0, 1), 0);
  EXPECT_EQ(font->letterSpacing, -1);
  // The line height is lineTop plus the glyph height plus the line gap: 0 + 20 + 4 = 24 here, and
  // 5 + 20 + 4 = 29 in the next test.
  EXPECT_EQ(font->getLineHeight(), 24);
  EXPECT_EQ(font->getLineGap(), 4);
  // An empty line counts 12, half the 24 of a line that holds glyphs.
  EXPECT_EQ(font->getEmptyLineHeight(), 12);
  // With the default alphabet the break threshold is 512; the alternative alphabet in the next
  // test gives INT_MAX instead.
  EXPECT_EQ(font->breakThreshold, 512);
}

TEST_F(BitmapFontTest, OptionalFieldsAndAlternativeAlphabet) {
  BitmapFontRecord r = standardFontRecord();
  // The alternative alphabet is used with the base alphabet added, and the optional offsets and
  // lineTop get non-zero values so that reading them can be told apart from the defaults.
  r.alphabet = 1;
  r.addBaseAlphabet = true;
  r.accentOffsetX = -2;
  r.accentOffsetY = 3;
  r.lineTop = 5;
  ovix_BitmapFont__ref font = loadTestFont(r);
  EXPECT_EQ(font->accentOffsetX, -2);
  EXPECT_EQ(font->accentOffsetY, 3);
  EXPECT_EQ(font->lineTop, 5);
  EXPECT_EQ(font->getLineHeight(), 5 + 20 + 4);
  EXPECT_EQ(font->breakThreshold, INT_MAX);
}

// Without the font sheet the fonts still load, but no character has a glyph.
TEST_F(BitmapFontTest, WithoutTheSheetNothingHasAGlyph) {
  BitmapFontRecord r = standardFontRecord();
  // Seventy-six explicit glyph entries for frames 0 to 75 are enough for every character, so only
  // the missing sheet keeps the glyphs away.
  for (int i = 0; i < 76; ++i) r.glyphs.push_back({0, i});
  // With no sheets the frame rectangles cannot be found, and frameRects stays null.
  ovix_SpriteSheet::sheets = nullptr;
  loadFontTable({ovix_bundle::bitmapFontEntry(r)});
  auto font = ref_cast<ovix_BitmapFont__ref>(ovix_Font::get(0));
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->frameRects);
  EXPECT_FALSE(font->canDisplayString(jstr(u"a")));
  // Neither letter has a glyph, so only the space advances the width: 10.
  EXPECT_EQ(font->stringWidth(jstr(u"a b")), 10);
}

// The builder bakes glyphs in the order of its own copy of the letter sets; the two
// copies must agree for every combination of sets.
TEST_F(BitmapFontTest, CharacterStringMatchesTheBuilder) {
  for (int alphabet = 0; alphabet < 2; ++alphabet) {
    // The five low bits of sets switch the five letter-set flags, so the 32 values cover every
    // combination, for both alphabets.
    for (int sets = 0; sets < 32; ++sets) {
      BitmapFontRecord r = standardFontRecord();
      r.alphabet = alphabet;
      r.hasCommonSet = sets & 1;
      r.hasAccentedSet = sets & 2;
      r.hasPrimaryCase = sets & 4;
      r.hasSecondaryCase = sets & 8;
      r.addBaseAlphabet = sets & 16;
      ovix_BitmapFont__ref font = loadTestFont(r);
      const ovix_bundle::FontCharacters expected = ovix_bundle::bitmapFontCharacters(r);
      // The alphabet/sets pair is streamed so that a failing combination can be found.
      EXPECT_EQ(font->characters->view(), expected.characters) << alphabet << "/" << sets;
      EXPECT_EQ(font->plainCount, expected.plainCount) << alphabet << "/" << sets;
    }
  }
}

TEST_F(BitmapFontTest, PlainAndAccentedGlyphs) {
  BitmapFontRecord r = standardFontRecord();
  ovix_BitmapFont__ref font = loadTestFont(r);
  const int plain = font->plainCount;
  // 26 upper-case letters, 26 lower-case letters, 10 digits and four more characters; glyph
  // indexes start with A at 0 and a at 26.
  EXPECT_EQ(plain, 26 + 26 + 10 + 4);
  EXPECT_EQ(font->glyphIndex(u'A', false), 0);
  EXPECT_EQ(font->glyphIndex(u'a', false), 26);
  // The first character after the letters and digits sits at 26 + 26 + 10 = 62.
  EXPECT_EQ(font->glyphIndex(u'\u4E00', false), 62);
  EXPECT_EQ(font->glyphIndex(u' ', false), ovix_BitmapFont::kSpace);
  EXPECT_EQ(font->glyphIndex(u'\u00A0', false), ovix_BitmapFont::kSpace);
  // A character that is in no set gives kNoGlyph.
  EXPECT_EQ(font->glyphIndex(u'#', false), ovix_BitmapFont::kNoGlyph);
  // á: acute (mark 0) over a; Á over A; ž: caron (mark 6) over z; ō is not in the sets.
  EXPECT_EQ(font->glyphIndex(u'\u00E1', false), (plain + 0) << 16 | 26);
  EXPECT_EQ(font->glyphIndex(u'\u00C1', false), (plain + 0) << 16 | 0);
  // z is the last lower-case letter, at 26 + 25 = 51; with caron mark 6 the value is 72 << 16 |
  // 51.
  EXPECT_EQ(font->glyphIndex(u'\u017E', false), (plain + 6) << 16 | (26 + 25));
  EXPECT_EQ(font->glyphIndex(u'\u014D', false), ovix_BitmapFont::kNoGlyph);

  // Without the accent marks' glyphs the accented letters have none either.
  for (int i = 0; i < plain; ++i) r.glyphs.push_back({0, i});
  font = loadTestFont(r);
  EXPECT_EQ(font->glyphIndex(u'\u00E1', false), ovix_BitmapFont::kNoGlyph);
  // A string that holds such a letter cannot be displayed.
  EXPECT_FALSE(font->canDisplayString(jstr(u"\u00E1")));
}

TEST_F(BitmapFontTest, FoldsOnlyWithoutTheSecondaryCase) {
  struct Case {
    bool primary;
    bool secondary;
    bool folds;
  };
  // Each case gives the primary set, the secondary set and whether the font should fold; only the
  // primary case on its own folds.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, true, false}};
  for (const Case& c : cases) {
    BitmapFontRecord r = standardFontRecord();
    r.hasPrimaryCase = c.primary;
    r.hasSecondaryCase = c.secondary;
    ovix_BitmapFont__ref font = loadTestFont(r);
    EXPECT_EQ(font->folds(), c.folds);
    // When the font folds, b is looked up as B, which is glyph 1; otherwise b keeps its own glyph.
    const jint g = font->glyphIndex(u'b', font->folds());
    EXPECT_EQ(g, c.folds ? 1 : glyphOf(r, u'b')) << c.primary << c.secondary;
  }
  BitmapFontRecord r = standardFontRecord();
  r.hasSecondaryCase = false;
  ovix_BitmapFont__ref font = loadTestFont(r);
  // á folds to Á, drawn as A with the acute mark.
  EXPECT_EQ(font->glyphIndex(u'\u00E1', true), font->plainCount << 16 | 0);
}

TEST_F(BitmapFontTest, KerningIndexAndPairs) {
  BitmapFontRecord r = standardFontRecord();
  const int A = glyphOf(r, u'A'), V = glyphOf(r, u'V'), W = glyphOf(r, u'W');
  const int T = glyphOf(r, u'T'), o = glyphOf(r, u'o');
  // Each entry is left glyph, right glyph, amount. The record stores a tightening as a positive
  // amount and getKerning returns it negated, so 3 becomes -3 and -2 becomes 2.
  r.kerning = {{A, V, 3}, {T, o, -2}, {A, W, 1}};
  ovix_BitmapFont__ref font = loadTestFont(r);
  // kernFirst and kernLast are the smallest and largest left glyph among the pairs, A (0) and T
  // (19); any left glyph outside that range gives 0.
  EXPECT_EQ(font->kernFirst, A);
  EXPECT_EQ(font->kernLast, T);
  EXPECT_EQ(font->getKerning(A, V), -3);
  EXPECT_EQ(font->getKerning(A, W), -1);
  EXPECT_EQ(font->getKerning(T, o), 2);
  // Pairs are ordered: V followed by A has no entry.
  EXPECT_EQ(font->getKerning(V, A), 0);
  EXPECT_EQ(font->getKerning(A, o), 0);
  EXPECT_EQ(font->getKerning(-1, V), 0);
  EXPECT_EQ(font->getKerning(o, V), 0);  // beyond the last left glyph
  // Widths: AV is 10 + 10 - 3.
  EXPECT_EQ(font->stringWidth(jstr(u"AV")), 17);
  // # has no glyph and is skipped, so A and V still kern: 17.
  EXPECT_EQ(font->stringWidth(jstr(u"A#V")), 17);
  // A space breaks the pair: 10 + 10 + 10 = 30, with no kerning.
  EXPECT_EQ(font->stringWidth(jstr(u"A V")), 30);
}

TEST_F(BitmapFontTest, WidthCountsLetterSpacingAfterEveryGlyph) {
  BitmapFontRecord r = standardFontRecord();
  r.letterSpacing = 2;
  ovix_BitmapFont__ref font = loadTestFont(r);
  // Each glyph counts its advance plus the spacing: (10 + 2) + (10 + 2) = 24.
  EXPECT_EQ(font->stringWidth(jstr(u"ab")), 24);
  // The space gets no spacing: 12 + 10 + 12 = 34.
  EXPECT_EQ(font->stringWidth(jstr(u"a b")), 34);
  // The width is 10 + 2; the mark adds neither width nor spacing.
  EXPECT_EQ(font->stringWidth(jstr(u"\u00E1")), 12);  // an accented letter: its base
  EXPECT_EQ(font->stringWidth(jstr(u"")), 0);
}

// Damaged records fail at load with a clear error and leave the previous table.
TEST_F(BitmapFontTest, RejectsIndexesOutsideTheFontData) {
  // A good table is loaded first. Each damaged load must throw IllegalArgumentException and leave
  // ovix_Font::get(0) returning this same font.
  ovix_BitmapFont__ref good = loadTestFont(standardFontRecord());
  struct Case {
    const char* what;
    void (*damage)(BitmapFontRecord&);
  };
  const Case cases[] = {
      {"frame beyond the sheet", [](BitmapFontRecord& r) { r.glyphs.back().frame = 500; }},
      {"frame just past the sheet", [](BitmapFontRecord& r) { r.glyphs[3].frame = 76; }},
      {"fewer glyphs than characters", [](BitmapFontRecord& r) { r.glyphs.resize(10); }},
  };
  for (const Case& c : cases) {
    BitmapFontRecord r = standardFontRecord();
    // Every case starts from a record that would load, with entries for frames 0 to 75, and then
    // one thing is damaged.
    for (int i = 0; i < 76; ++i) r.glyphs.push_back({0, i});
    c.damage(r);
    EXPECT_THROW(loadFontTable({ovix_bundle::bitmapFontEntry(r)}),
                 java_lang_IllegalArgumentException__ref)
        << c.what;
    // Comparing the pointers shows that the old table stays installed after the failure.
    EXPECT_EQ(ovix_Font::get(0).get(), good.get()) << c.what;
  }
}

// Kerning sections the builder would refuse to write, made by hand.
TEST_F(BitmapFontTest, RejectsBrokenKerningSections) {
  struct Case {
    const char* what;
    std::vector<uint16_t> words;  // total, count, range, entries, pairs
  };
  const Case cases[] = {
      {"left glyph outside the range", {4, 1, 0x0102, 0x0105, 0x0302}},
      {"pairs missing", {3, 1, 0x0101, 0x0201}},
      {"last before first", {2, 0, 0x0201}},
      {"negative count", {2, 0xFFFF, 0x0101}},
  };
  for (const Case& c : cases) {
    ovix_bundle::FontTableEntry entry;
    entry.typeId = ovix_bundle::kBitmapFontTypeId;
    // The record is written field by field. Every field before the kerning words is fixed, so only
    // the kerning section differs between the cases.
    entry.writeRecord = [&c](ovix_bundle::DataWriter& d, ovix_bundle::BitWriter& bits) {
      bits.bits(32, 6);
      for (int i = 0; i < 4; ++i) d.boolean(false);
      d.utf(u"");
      for (int i = 0; i < 6; ++i) d.u8(0);
      for (uint16_t w : c.words) d.u16(w);
      d.i16(0);
    };
    installFontSheet({});
    // Each broken section must make the load throw; the check only requires a RuntimeException
    // reference.
    EXPECT_THROW(loadFontTable({entry}), java_lang_RuntimeException__ref) << c.what;
  }
}

// Layout tests run on the recording renderer. They read each layout's quads back from the static
// ovix_BitmapFont::scratchVertices array instead of from the sprite.
class BitmapLayoutTest : public RecordingRendererTest {
 protected:
  void TearDown() override {
    // The sprite is dropped before the fonts are reset and the renderer is torn down.
    sprite = nullptr;
    resetFonts();
    RecordingRendererTest::TearDown();
  }

  ovix_BitmapTextSprite__ref layOut(const ovix_BitmapFont__ref& font, std::u16string_view text,
                                    jint align = 0) {
    // Each call makes a new sprite, gives it the fixture's tab stops and palette (null unless a
    // test set them), then lays the text out with the given alignment.
    sprite = ref_cast<ovix_BitmapTextSprite__ref>(font->createTextSprite());
    sprite->tabStops = tabStops;
    sprite->palette = palette;
    sprite->setCharsFromString(jstr(text), align);
    return sprite;
  }

  // Left and top corner of quad q of the last layout.
  std::pair<float, float> corner(int q) const {
    const ovix_VertexArray__ref& v = ovix_BitmapFont::scratchVertices.ref();
    float xy[2];
    // Quad q starts at vertex 4q, and that vertex's x and y are its first two floats; with a
    // 20-byte stride, quad 2 starts at byte 160.
    std::memcpy(xy, v->data + static_cast<size_t>(4 * q) * v->stride, sizeof xy);
    return {xy[0], xy[1]};
  }

  uint32_t colourOf(int q) const {
    const ovix_VertexArray__ref& v = ovix_BitmapFont::scratchVertices.ref();
    uint8_t c[4];
    // The four colour bytes sit 8 bytes into the vertex, after x and y. They are put back together
    // as ARGB, with byte 3 as alpha and bytes 0, 1 and 2 as red, green and blue, which is the form
    // the palette entries use.
    std::memcpy(c, v->data + static_cast<size_t>(4 * q) * v->stride + 8, sizeof c);
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }

  // There are four vertices per quad.
  jint quads() const { return sprite->vertexCount / 4; }

  int__array__ref tabStops;
  int__array__ref palette;
  ovix_BitmapTextSprite__ref sprite;
};

TEST_F(BitmapLayoutTest, SpacesOnlyGiveNothing) {
  // Spaces advance but draw nothing, so there is no quad and no size.
  layOut(loadTestFont(standardFontRecord()), u"   ");
  EXPECT_EQ(sprite->width, 0);
  EXPECT_EQ(sprite->height, 0);
  EXPECT_EQ(quads(), 0);
}

TEST_F(BitmapLayoutTest, AccentSitsCentredAboveTheBase) {
  BitmapFontRecord r = standardFontRecord();
  r.accentOffsetX = 1;
  r.accentOffsetY = -2;
  r.glyphs.clear();
  // The entry for a gets 5 in its first field, and its quad is drawn 5 down; every other glyph
  // keeps 0.
  for (int i = 0; i < 76; ++i) r.glyphs.push_back({i == glyphOf(r, u'a') ? 5 : 0, i});
  ovix_BitmapFont__ref font = loadTestFont(r);
  layOut(font, u"b\u00E1");
  // The quads are b, then the base a, then the acute mark, so the mark's quad follows its base.
  ASSERT_EQ(quads(), 3);
  EXPECT_EQ(corner(1), std::make_pair(10.0f, 5.0f));  // the base a, offset 5
  // (10 - 4) / 2 + 10 + 1 across; 0 + 5 - 3 - 1 - 2 down.
  EXPECT_EQ(corner(2), std::make_pair(14.0f, -1.0f));
  EXPECT_EQ(sprite->width, 20);  // the base's advance only
}

TEST_F(BitmapLayoutTest, KerningCrossesAMissingGlyphButNotASpace) {
  BitmapFontRecord r = standardFontRecord();
  r.kerning = {{glyphOf(r, u'A'), glyphOf(r, u'V'), 3}};
  ovix_BitmapFont__ref font = loadTestFont(r);
  layOut(font, u"AV");
  // V moves left by the kerning: 10 - 3 = 7.
  EXPECT_EQ(corner(1).first, 7.0f);
  layOut(font, u"A#V");
  ASSERT_EQ(quads(), 2);
  // # draws no quad and does not stop A and V from kerning.
  EXPECT_EQ(corner(1).first, 7.0f);
  layOut(font, u"A V");
  // After a space there is no kerning: 10 + 10 = 20.
  EXPECT_EQ(corner(1).first, 20.0f);
  layOut(font, u"A\nV");
  // A line feed restarts x at 0 and moves down one line height of 24, so V gets none of A's
  // kerning.
  EXPECT_EQ(corner(1), std::make_pair(0.0f, 24.0f));
}

TEST_F(BitmapLayoutTest, LetterSpacingOnlyBetweenGlyphs) {
  BitmapFontRecord r = standardFontRecord();
  r.letterSpacing = 2;
  ovix_BitmapFont__ref font = loadTestFont(r);
  layOut(font, u"abc");
  // c starts after two glyphs of 10 plus 2 each: 2 × 12 = 24.
  EXPECT_EQ(corner(2).first, 24.0f);
  // The sprite's width leaves out the spacing after the last glyph: 3 × 10 + 2 × 2 = 34.
  // stringWidth counts spacing after every glyph: 36.
  EXPECT_EQ(sprite->width, 34);
  EXPECT_EQ(font->stringWidth(jstr(u"abc")), 36);
}

TEST_F(BitmapLayoutTest, TabsJumpToStopsThatRestartEachLine) {
  // The tab stops are at 50 and 80.
  tabStops = newIntArray(2);
  tabStops->data[0] = 50;
  tabStops->data[1] = 80;
  ovix_BitmapFont__ref font = loadTestFont(standardFontRecord());
  layOut(font, u"a\tb\tc\td\ne\tf");
  ASSERT_EQ(quads(), 6);
  // a ends at 10, so the first tab jumps to 50; b ends at 60, so the next tab jumps to 80.
  EXPECT_EQ(corner(1).first, 50.0f);
  EXPECT_EQ(corner(2).first, 80.0f);
  EXPECT_EQ(corner(3).first, 90.0f);  // no stop left: a tab without glyph adds nothing
  // The second line starts over from the first stop: f, after e's tab, is at 50, one line height
  // down.
  EXPECT_EQ(corner(5), std::make_pair(50.0f, 24.0f));
}

TEST_F(BitmapLayoutTest, LinesOfAMultiLineTextAreAligned) {
  ovix_BitmapFont__ref font = loadTestFont(standardFontRecord());
  struct Case {
    jint align;
    float firstLineX;
  };
  // The first line is 20 wide, the second 40.
  const Case cases[] = {{0, 0}, {0x10, 10}, {2, 20}, {0x12, 10}};
  for (const Case& c : cases) {
    layOut(font, u"ab\ncdef", c.align);
    // Alignment 0 leaves the short line at the left, 0x10 puts it (40 - 20) / 2 = 10 in, 2 puts it
    // 40 - 20 = 20 in, and 0x12 gives the same 10 as 0x10; the longest line stays at 0.
    EXPECT_EQ(corner(0).first, c.firstLineX) << c.align;
    EXPECT_EQ(corner(2).first, 0.0f) << c.align;
    EXPECT_EQ(sprite->width, 40) << c.align;
    // The height is 24 for the first line plus 20 for the glyphs of the last line.
    EXPECT_EQ(sprite->height, 44) << c.align;
  }
  layOut(font, u"ab", 0x10);  // one line: placed by its anchor when drawn
  EXPECT_EQ(corner(0).first, 0.0f);
}

TEST_F(BitmapLayoutTest, LineFeedsAdvanceALineThenEmptyLines) {
  ovix_BitmapFont__ref font = loadTestFont(standardFontRecord());
  layOut(font, u"a\n\n\nb");
  // The first feed ends a line that holds glyphs, which counts 24; each further feed adds an empty
  // line of 12, so b sits at 48.
  EXPECT_EQ(corner(1).second, 24.0f + 12 + 12);
  // The height is b's position of 48 plus its glyph height of 20.
  EXPECT_EQ(sprite->height, 48 + 20);
  layOut(font, u"a\n");
  EXPECT_EQ(sprite->height, 24);  // the last line holds nothing: no cell added
}

TEST_F(BitmapLayoutTest, ColourCodesPickPaletteEntries) {
  // With a palette set, the text starts in entry 0.
  palette = newIntArray(2);
  palette->data[0] = static_cast<jint>(0xFF102030);
  palette->data[1] = static_cast<jint>(0xFF405060);
  ovix_BitmapFont__ref font = loadTestFont(standardFontRecord());
  // 9 is outside the palette: the colour stays. A code ending the text is ignored.
  layOut(font, u"a\f1b\f9c\f0d\f");
  // Four letters make four quads; the colour codes draw nothing.
  ASSERT_EQ(quads(), 4);
  EXPECT_EQ(colourOf(0), 0xFF102030u);
  EXPECT_EQ(colourOf(1), 0xFF405060u);
  EXPECT_EQ(colourOf(2), 0xFF405060u);
  // \f0 goes back to entry 0.
  EXPECT_EQ(colourOf(3), 0xFF102030u);
  // The codes take no width: four glyphs of 10.
  EXPECT_EQ(sprite->width, 40);
  palette = nullptr;
  layOut(font, u"a\f1b");  // no palette: white throughout
  EXPECT_EQ(colourOf(1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace ovix_test
