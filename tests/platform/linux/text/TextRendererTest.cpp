// The Pango/Cairo text renderer on the machine's real fonts (DejaVu and Noto CJK, which
// the set-up script installs): font rows, metrics, measuring and drawn pixels.
#include "platform/linux/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace ovix_platform;

// Hands the font back through releaseTextFont when a FontPtr goes out of scope, so a test that
// stops at a failed ASSERT still releases its font; a null FontPtr calls nothing, and the tests
// treat null as a refused load.
struct FontDeleter {
  void operator()(PangoTextFont* f) const { releaseTextFont(f); }
};
using FontPtr = std::unique_ptr<PangoTextFont, FontDeleter>;

// The defaults leave the descent at 100 percent, add no line gap and keep empty lines at full
// height; the result is null when loadTextFont refuses the request, as it does for a size of zero
// or below.
FontPtr load(const std::string& language, int size, bool bold = false, int descentPercent = 100,
             int lineGap = 0, int emptyLinePercent = 100) {
  TextFontRequest r;
  r.language = language;
  r.size = size;
  r.bold = bold;
  r.descentPercent = descentPercent;
  r.lineGap = lineGap;
  r.emptyLinePercent = emptyLinePercent;
  return FontPtr(loadTextFont(r));
}

// A full block: DejaVu draws it as a solid cell, so its inside has full coverage.
constexpr char16_t kBlock = u'\u2588';

// Pixels are four bytes each, rows of width pixels from top to bottom; at(x, y) points at the
// pixel's first byte, so alpha sits at offset 3, and nothing checks that x and y lie inside.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
  // The first column holding ink in row y, or -1.
  int firstInk(int y) const {
    for (int x = 0; x < width; ++x)
      if (alpha(x, y) > 0) return x;
    return -1;
  }
  // The topmost row with ink in column x, or -1 when the column is empty.
  int firstInkRow(int x) const {
    for (int y = 0; y < height; ++y)
      if (alpha(x, y) > 0) return y;
    return -1;
  }
};

// One line per entry; each entry is runs of (text, colour).
Bitmap draw(const PangoTextFont& font, const std::u16string& text, TextLayout layout, int w,
            int h) {
  // renderText takes the sides by reference and may cut them, as the bitmap-size test shows, so
  // they go through b.width and b.height; EXPECT rather than ASSERT lets a failed render still
  // return the bitmap.
  Bitmap b;
  b.width = w;
  b.height = h;
  EXPECT_TRUE(renderText(font, text, layout, b.width, b.height, b.rgba));
  return b;
}

// The CJK languages land on even rows 0 to 6, while "de" and the empty language both fall through
// to row 9 and the system font.
TEST(TextRendererTest, EachLanguageGetsTheFamilyOfItsRowAndOthersTheSystemFont) {
  struct Case {
    const char* language;
    int row;
    const char* family;
  } cases[] = {
      {"ja", 0, "Noto Sans CJK JP"},      {"ko", 2, "Noto Sans CJK KR"},
      {"zh_Hans", 4, "Noto Sans CJK SC"}, {"zh_Hant", 6, "Noto Sans CJK TC"},
      {"de", 9, "DejaVu Sans"},           {"", 9, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    FontPtr f = load(c.language, 20);
    ASSERT_TRUE(f);
    EXPECT_EQ(textFontRow(*f), c.row);
    EXPECT_EQ(textFontFamily(*f), c.family);
  }
}

TEST(TextRendererTest, AFamilyThatIsNotInstalledPassesToTheNextRow) {
  EXPECT_FALSE(textFamilyInstalled("Ovix Missing Sans"));
  EXPECT_TRUE(textFamilyInstalled("DejaVu Sans"));
  // The list ends with a null entry; the first "ko" row names a family that is not installed and
  // is passed over, the "ja" row does not match, so the match is the row at index 2.
  std::vector<TextFontRow> rows = {
      {"ko", "Ovix Missing Sans", 1.0, 1.0},
      {"ja", "Noto Sans CJK JP", 1.0, 1.0},
      {"ko", "Noto Serif CJK KR", 1.0, 1.0},
      {nullptr, nullptr, 1.0, 1.0},
  };
  TextFontRequest r;
  r.language = "ko";
  r.size = 16;
  FontPtr f(loadTextFont(r, rows));
  ASSERT_TRUE(f);
  EXPECT_EQ(textFontRow(*f), 2);
  EXPECT_EQ(textFontFamily(*f), "Noto Serif CJK KR");

  // Once the serif row is erased, the terminator moves to index 2, so the row reported is still 2
  // but its family is the system font.
  rows.erase(rows.begin() + 2);  // nothing for "ko" is installed: the system font
  f.reset(loadTextFont(r, rows));
  ASSERT_TRUE(f);
  EXPECT_EQ(textFontRow(*f), 2);
  EXPECT_EQ(textFontFamily(*f), "DejaVu Sans");
}

TEST(TextRendererTest, LineHeightsFollowTheRowFactorsAndTheDefinition) {
  FontPtr ko = load("ko", 24, false, 50, 3, 40);
  ASSERT_TRUE(ko);
  double a = textFontAscent(*ko), d = textFontDescent(*ko);
  EXPECT_GT(a, 10);
  EXPECT_GT(d, 1);
  // The expected height is ceil(ascent + descent × 0.3 × descentPercent/100 + lineGap), with 0.3
  // taken as the Korean row's descent factor; say ascent 22 and descent 6: 22 + 6 × 0.3 × 0.5 + 3
  // = 25.9, giving 26.
  int lh = static_cast<int>(std::ceil(a + d * 0.3 * 50 / 100.0 + 3));
  EXPECT_EQ(textFontLineHeight(*ko), lh);
  // Integer percent of the line height: 26 × 40 / 100 gives 10.
  EXPECT_EQ(textFontEmptyLineHeight(*ko), lh * 40 / 100);
  // floor(0.5 + d) rounds the descent to the nearest pixel: 6.4 gives 6 and 6.5 gives 7.
  EXPECT_EQ(textFontDescentRoom(*ko), static_cast<int>(std::floor(0.5 + d)));

  FontPtr zh = load("zh_Hans", 24);  // the descender is not counted at all
  ASSERT_TRUE(zh);
  EXPECT_EQ(textFontLineHeight(*zh), static_cast<int>(std::ceil(textFontAscent(*zh))));

  FontPtr de = load("de", 24);
  ASSERT_TRUE(de);
  // The "de" row counts the whole descent, and with the default request nothing else is added.
  EXPECT_EQ(textFontLineHeight(*de),
            static_cast<int>(std::ceil(textFontAscent(*de) + textFontDescent(*de))));

  // A size of zero or a negative size yields no font.
  EXPECT_FALSE(load("de", 0));
  EXPECT_FALSE(load("de", -5));
}

TEST(TextRendererTest, KoreanTextIsDrawnWithTheKoreanNotoFamily) {
  FontPtr f = load("ko", 20);
  ASSERT_TRUE(f);
  // The whole Korean string must resolve to the one Korean Noto family, with no fallback family
  // joining in.
  EXPECT_EQ(textFamiliesUsed(*f, u"\uD55C\uAD6D\uC5B4"), std::vector<std::string>{"Noto Sans CJK KR"});
}

TEST(TextRendererTest, BoldIsWiderAndMeasuresGrowWithTheText) {
  FontPtr regular = load("de", 20), bold = load("de", 20, true);
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(measureText(*regular, u""), 0);
  int one = measureText(*regular, u"W");
  int two = measureText(*regular, u"WW");
  EXPECT_GT(one, 5);
  // Measures are whole pixels, so two glyphs may come to one pixel less than twice one glyph, but
  // never more.
  EXPECT_GE(two, 2 * one - 1);
  EXPECT_LE(two, 2 * one);
  EXPECT_GT(measureText(*bold, u"WWWW"), measureText(*regular, u"WWWW"));
  // A line feed inside a run is measured as a glyph, not as a second line.
  EXPECT_GT(measureText(*regular, u"W\nW"), one);
}

TEST(TextRendererTest, DrawnInkStaysWithinTheMeasuredWidth) {
  FontPtr f = load("de", 30);
  ASSERT_TRUE(f);
  std::u16string text = u"MMMM";
  int w = measureText(*f, text);
  TextLayout layout;
  // A run is {start, end, width, colour} and a line is {width, first run, run count}; here one run
  // spans all four glyphs and one line holds it.
  layout.runs = {{0, text.size(), w, 0xFFFFFFFFu}};
  layout.lines = {{w, 0, 1}};
  layout.textWidth = w;
  // Ten spare columns would show any ink drawn past the measured width.
  Bitmap b = draw(*f, text, layout, w + 10, textFontLineHeight(*f));
  int rightmost = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.alpha(x, y) > 0) rightmost = std::max(rightmost, x);
  EXPECT_LE(rightmost, w);
  // Ink within four pixels of w means the text begins at the left edge rather than being shifted
  // inward.
  EXPECT_GE(rightmost, w - 4);
}

TEST(TextRendererTest, RunsDrawTheirColoursPremultipliedInRgbaOrder) {
  FontPtr f = load("de", 30);
  ASSERT_TRUE(f);
  std::u16string text = {kBlock, kBlock, kBlock};
  int w1 = measureText(*f, text.substr(0, 1));
  TextLayout layout;
  // Colours read as 0xAARRGGBB: 0xFF0000FF is opaque blue and 0x80FF0000 is red at alpha 128.
  layout.runs = {{0, 1, w1, 0xFF0000FFu}, {1, 2, w1, 0x80FF0000u}, {2, 3, w1, 0x80FF0000u}};
  layout.lines = {{3 * w1, 0, 3}};
  layout.textWidth = 3 * w1;
  int lh = textFontLineHeight(*f);
  Bitmap b = draw(*f, text, layout, 3 * w1, lh);
  // Four pixels above the baseline lies inside the solid block, away from its edges.
  int y = static_cast<int>(textFontAscent(*f)) - 4;
  const uint8_t* blue = b.at(w1 / 2, y);
  // Output bytes come in R, G, B, A order.
  EXPECT_EQ(std::vector<uint8_t>(blue, blue + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
  for (int k : {1, 2}) {  // the second run of the same colour keeps it
    const uint8_t* red = b.at(k * w1 + w1 / 2, y);
    // Premultiplied, red 255 at alpha 128 becomes about 128, so red and alpha both land near 128.
    EXPECT_NEAR(red[0], 128, 1);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    EXPECT_NEAR(red[3], 128, 1);
  }
}

TEST(TextRendererTest, AlignmentPlacesLinesAndEmptyLinesAdvanceByTheirHeight) {
  FontPtr f = load("de", 20, false, 100, 0, 50);
  ASSERT_TRUE(f);
  // Between the two lines the text holds three line feeds, while the layout holds two empty lines.
  std::u16string text = {kBlock, kBlock, kBlock, kBlock, u'\n', u'\n', u'\n', kBlock};
  int wide = measureText(*f, text.substr(0, 4));
  int narrow = measureText(*f, text.substr(7, 1));
  TextLayout layout;
  layout.runs = {{0, 4, wide, 0xFFFFFFFFu}, {7, 8, narrow, 0xFFFFFFFFu}};
  // The two empty lines own no runs; the last line starts at run 1.
  layout.lines = {{wide, 0, 1}, {0, 0, 0}, {0, 0, 0}, {narrow, 1, 1}};
  layout.textWidth = wide;
  int lh = textFontLineHeight(*f), elh = textFontEmptyLineHeight(*f);
  // Say the line height is 24 and the empty-line height 12 (emptyLinePercent 50): the bitmap is 72
  // tall, the last line starts at 48, and its middle is probed at 60.
  int height = lh * 2 + elh * 2;
  int lastTop = lh + 2 * elh;
  int probeY = lastTop + lh / 2;
  struct Case {
    int alignment;
    int x;
  } cases[] = {{0, 0}, {2, wide - narrow}, {0x10, (wide - narrow) >> 1}, {0x12, (wide - narrow) >> 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    layout.alignment = c.alignment;
    Bitmap b = draw(*f, text, layout, wide, height);
    EXPECT_NEAR(b.firstInk(probeY), c.x, 1);
    EXPECT_NEAR(b.firstInk(lh / 2), 0, 1);  // the widest line is never shifted
    // Nothing between the first line and the last one's glyphs.
    int column = c.x + narrow / 2;
    int top = -1;
    // The scan starts below the first line in a column through the last line's glyph; the first
    // ink found must fall inside that line's top half, so each empty line advanced by its own
    // height and not by a full line.
    for (int y = lh; y < height && top < 0; ++y)
      if (b.alpha(column, y) > 0) top = y;
    EXPECT_GE(top, lastTop);
    EXPECT_LE(top, lastTop + lh / 2);
  }
}

TEST(TextRendererTest, BitmapsAreCutToTheLargestSideAndEmptyOnesRefused) {
  FontPtr f = load("de", 12);
  ASSERT_TRUE(f);
  std::u16string text = u"x";
  TextLayout layout;
  layout.runs = {{0, 1, 8, 0xFFFFFFFFu}};
  layout.lines = {{8, 0, 1}};
  layout.textWidth = 8;
  int w = 100000, h = 20;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderText(*f, text, layout, w, h, rgba));
  // A width of 100000 comes back cut to kMaxTextBitmapSide through the reference, and the buffer
  // is sized to the cut width.
  EXPECT_EQ(w, kMaxTextBitmapSide);
  EXPECT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
  for (auto [bw, bh] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 10}}) {
    // A side of zero or below makes the render fail and leaves the buffer empty.
    EXPECT_FALSE(renderText(*f, text, layout, bw, bh, rgba));
    EXPECT_TRUE(rgba.empty());
  }
  // Runs and lines that point outside the text or the run list are skipped.
  layout.runs = {{0, 9, 8, 0xFFFFFFFFu}};
  // Run 0 ends at 9, past the one-unit text, and the second line points at run 5 of a one-run
  // list; both are skipped, so no pixel gets any alpha.
  layout.lines = {{8, 0, 1}, {8, 5, 2}};
  w = 16;
  h = 16;
  ASSERT_TRUE(renderText(*f, text, layout, w, h, rgba));
  // Starting at 3 and stepping by 4 reads only the alpha bytes.
  for (size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 0);
}

TEST(TextRendererTest, Utf16BecomesUtf8WithBrokenPairsReplaced) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"A\u00e9\u20ac", "A\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string{0xD800, u'A'}, "\xEF\xBF\xBD" "A"},
      {std::u16string{0xDC00}, "\xEF\xBF\xBD"},
      {std::u16string{u'a', 0, u'b'}, "a\xEF\xBF\xBD" "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(textToUtf8(c.in), c.out);
}

}  // namespace
