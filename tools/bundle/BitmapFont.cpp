/*
 * Builds a bitmap font's character list from its set flags and writes the font record: six flag
 * bits, the fields they announce, an optional kerning table and the glyph table. `bakeBitmapFont`
 * rasterises the plain characters and the accent marks with stb_truetype, filling the glyphs, cell
 * height, space width and kerning of a copy of the given record. Glyph and kerning indexes refer
 * to positions in the string `bitmapFontCharacters` returns, so baking and writing must use the
 * same set flags. `renderText` draws a single line of byte characters into one picture.
 */
#include "tools/bundle/BitmapFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>

namespace ovix_bundle {
namespace {

// The letter sets, in the engine's order; the engine's text constants hold the same.
constexpr std::u16string_view kCommonSet = u"0123456789";
constexpr std::u16string_view kSecondaryCase = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kPrimaryCase = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kAccentedSecondary = u"\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u0107\u0144\u015B\u017A\u00E0\u00E8\u00EC\u00F2\u00F9\u00E2\u00EA\u00EE\u00F4\u00FB\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF\u00E3\u00F1\u00F5\u00E5\u016F\u010D\u010F\u011B\u0148\u0159\u0161\u0165\u017E\u017C\u0151\u0171\u0101\u0113\u012B";
constexpr std::u16string_view kAccentedPrimary = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u0106\u0143\u015A\u0179\u00C0\u00C8\u00CC\u00D2\u00D9\u00C2\u00CA\u00CE\u00D4\u00DB\u00C4\u00CB\u00CF\u00D6\u00DC\u0178\u00C3\u00D1\u00D5\u00C5\u016E\u010C\u010E\u011A\u0147\u0158\u0160\u0164\u017D\u017B\u0150\u0170\u0100\u0112\u012A";
constexpr std::u16string_view kAltSecondaryCase = u"\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F";
constexpr std::u16string_view kAltPrimaryCase = u"\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F";
// Spacing forms of the accent marks 0 to 9: acute, grave, circumflex, diaeresis, tilde,
// ring, caron, dot, double acute, macron.
constexpr std::u16string_view kAccentMarks =
    u"\u00B4\u0060\u02C6\u00A8\u02DC\u02DA\u02C7\u02D9\u02DD\u00AF";

// Every rejected field throws `std::invalid_argument` with the given message.
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(what);
}

void checkSignedByte(int v, const char* what) { require(v >= -128 && v <= 127, what); }

}  // namespace

std::u16string accentMarkCharacters() { return std::u16string(kAccentMarks); }
std::u16string secondaryCaseLetters() { return std::u16string(kSecondaryCase); }
std::u16string primaryCaseLetters() { return std::u16string(kPrimaryCase); }

// Set order: primary then secondary case, using the alternative sets only when the alphabet is
// exactly 1. The base sets follow when the alphabet is non-zero and `addBaseAlphabet` is set, then
// digits, then extra characters.
FontCharacters bitmapFontCharacters(const BitmapFontRecord& font) {
  const bool alternative = font.alphabet == 1;
  std::u16string text;
  if (font.hasPrimaryCase) text += alternative ? kAltPrimaryCase : kPrimaryCase;
  if (font.hasSecondaryCase) text += alternative ? kAltSecondaryCase : kSecondaryCase;
  if (font.alphabet != 0 && font.addBaseAlphabet) {
    if (font.hasPrimaryCase) text += kPrimaryCase;
    if (font.hasSecondaryCase) text += kSecondaryCase;
  }
  if (font.hasCommonSet) text += kCommonSet;
  text += font.extraChars;
  FontCharacters result;
  // `plainCount` marks where the accented sets begin; only characters before it get glyph
  // pictures. Example: primary case and digits with no extras gives 26 + 10 = 36.
  result.plainCount = static_cast<int>(text.size());
  if (font.hasAccentedSet) {
    if (font.hasPrimaryCase) text += kAccentedPrimary;
    if (font.hasSecondaryCase) text += kAccentedSecondary;
  }
  result.characters = std::move(text);
  return result;
}

void writeBitmapFontRecord(const BitmapFontRecord& font, DataWriter& data, BitWriter& bits) {
  // Bits 1 to 32 announce the alphabet byte, the base-alphabet byte, the three optional offsets
  // and the kerning table, each of which is written only when its bit is set.
  uint32_t flags = 0;
  if (font.alphabet != 0) flags |= 1;
  if (font.addBaseAlphabet) flags |= 2;
  if (font.accentOffsetX) flags |= 4;
  if (font.accentOffsetY) flags |= 8;
  if (font.lineTop) flags |= 16;
  if (!font.kerning.empty()) flags |= 32;
  bits.bits(flags, 6);

  if (font.alphabet != 0) {
    checkSignedByte(font.alphabet, "font alphabet");
    data.i8(font.alphabet);
  }
  data.boolean(font.hasCommonSet);
  data.boolean(font.hasAccentedSet);
  data.boolean(font.hasPrimaryCase);
  data.boolean(font.hasSecondaryCase);
  // This byte exists only when its flag bit is set, so it is always true when present.
  if (font.addBaseAlphabet) data.boolean(true);
  data.utf(font.extraChars);
  require(font.cellHeight >= 0 && font.cellHeight <= 255, "font cell height");
  data.u8(static_cast<uint32_t>(font.cellHeight));
  // Four signed bytes, in this order: letter spacing, space width, line gap, empty line height.
  for (int v : {font.letterSpacing, font.spaceWidth, font.lineGap, font.emptyLineHeight}) {
    checkSignedByte(v, "font metric");
    data.i8(v);
  }
  // The offsets present are written in flag-bit order: accent x, accent y, line top.
  for (const std::optional<int>& v : {font.accentOffsetX, font.accentOffsetY, font.lineTop}) {
    if (!v) continue;
    checkSignedByte(*v, "font offset");
    data.i8(*v);
  }

  if (!font.kerning.empty()) {
    // Pairs grouped by left glyph, in ascending order, as the index entries list them.
    std::map<int, std::vector<KernPair>> byLeft;
    for (const KernPair& p : font.kerning) {
      require(p.left >= 0 && p.left <= 255 && p.right >= 0 && p.right <= 255,
              "kerning glyph above 255");
      checkSignedByte(p.amount, "kerning amount");
      byLeft[p.left].push_back(p);
    }
    const int count = static_cast<int>(byLeft.size());
    const int pairs = static_cast<int>(font.kerning.size());
    // The length counts shorts: two header shorts, one index entry per left glyph and one per
    // pair. Pairs (1, 2), (1, 3) and (5, 2) give 2 + 2 + 3 = 7.
    require(2 + count + pairs <= 0x7FFF, "kerning section too long");
    data.i16(2 + count + pairs);
    data.i16(count);
    // The lowest and highest left glyphs go in the high and low byte; the map's ordering puts them
    // at begin and rbegin.
    data.u16(static_cast<uint32_t>(byLeft.begin()->first << 8 | byLeft.rbegin()->first));
    int start = 0;
    for (const auto& [left, list] : byLeft) {
      require(list.size() <= 255 && start <= 255, "too many kerning pairs");
      // Index entry: pair count in the high byte and left glyph in the low byte, listed in the
      // same ascending order as the pairs below.
      data.u16(static_cast<uint32_t>(list.size() << 8 | left));
      start += static_cast<int>(list.size());
    }
    for (const auto& [left, list] : byLeft) {
      // Masking keeps a negative amount inside its byte; -3 is written as 0xFD in the high byte,
      // above the right glyph.
      for (const KernPair& p : list) data.u16(static_cast<uint32_t>((p.amount & 0xFF) << 8 | p.right));
    }
  }

  require(font.glyphs.size() <= 0x7FFF, "too many glyphs");
  // The glyph count, then an offset and a frame short per glyph, in the order of the drawn
  // characters.
  data.i16(static_cast<int>(font.glyphs.size()));
  for (const FontGlyph& g : font.glyphs) {
    require(g.offset >= -0x8000 && g.offset <= 0x7FFF && g.frame >= 0 && g.frame <= 0x7FFF,
            "glyph field");
    data.i16(g.offset);
    data.i16(g.frame);
  }
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

BakedFont bakeBitmapFont(const std::vector<uint8_t>& trueType, const BitmapFontRecord& sets,
                         const BakeOptions& options) {
  stbtt_fontinfo info;
  // Only the font at index 0 of the data is used; data that stb_truetype cannot start reading is
  // rejected.
  require(!trueType.empty() && stbtt_GetFontOffsetForIndex(trueType.data(), 0) >= 0 &&
              stbtt_InitFont(&info, trueType.data(), stbtt_GetFontOffsetForIndex(trueType.data(), 0)),
          "not a TrueType font");
  // stb scales so that ascent minus descent spans `pixelHeight`, which makes the cell height
  // computed below about that many pixels.
  const float scale = stbtt_ScaleForPixelHeight(&info, options.pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // The baseline's distance in pixels from the top of the cell.
  const int baseline = static_cast<int>(std::lround(ascent * scale));

  BakedFont baked;
  // Starts from the given record so its flags and metrics carry through; glyphs and kerning are
  // rebuilt below.
  baked.record = sets;
  BitmapFontRecord& record = baked.record;
  record.glyphs.clear();
  record.kerning.clear();
  record.cellHeight = static_cast<int>(std::lround((ascent - descent) * scale));

  const FontCharacters chars = bitmapFontCharacters(sets);
  // Accented letters get no pictures of their own. The drawn list is the plain characters followed
  // by the ten accent marks when the accented set is on.
  std::u16string drawn = chars.characters.substr(0, static_cast<size_t>(chars.plainCount));
  if (sets.hasAccentedSet) drawn += kAccentMarks;

  for (char16_t ch : drawn) {
    const int glyph = stbtt_FindGlyphIndex(&info, ch);
    require(glyph != 0, "character missing from the font");
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // The picture is the rounded advance wide, at least 1, and the ink box tall, at least 1, so
    // inkless glyphs such as a space still get a 1-pixel-high picture.
    const int width = std::max(1, static_cast<int>(std::lround(advance * scale)));
    const int inkWidth = std::max(0, x1 - x0);
    const int height = std::max(1, y1 - y0);

    std::vector<uint8_t> coverage(static_cast<size_t>(std::max(1, inkWidth)) * height, 0);
    // Inkless glyphs skip rasterising and keep an empty coverage buffer.
    if (inkWidth > 0 && y1 > y0) {
      stbtt_MakeGlyphBitmap(&info, coverage.data(), inkWidth, y1 - y0, inkWidth, scale, scale,
                            glyph);
    }
    Bitmap picture(width, height);
    for (int y = 0; y < height && y < y1 - y0; ++y) {
      for (int x = 0; x < inkWidth; ++x) {
        const int px = x0 + x;  // ink that overhangs the advance is cut
        if (px < 0 || px >= width) continue;
        const uint8_t a = coverage[static_cast<size_t>(y) * inkWidth + x];
        if (a != 0) picture.setPixel(px, y, static_cast<uint32_t>(a) << 24 | 0xFFFFFFu);
      }
    }
    // y0 is negative above the baseline, so the offset is the ink's top measured from the cell's
    // top: baseline 20 with y0 -14 gives 6. Frames count up from `firstFrame` in drawing order.
    record.glyphs.push_back(
        {baseline + y0, options.firstFrame + static_cast<int>(baked.glyphPictures.size())});
    baked.glyphPictures.push_back(std::move(picture));
  }

  int spaceAdvance = 0, spaceBearing = 0;
  stbtt_GetCodepointHMetrics(&info, ' ', &spaceAdvance, &spaceBearing);
  // Replaces the record's space width with the font's own advance for a space.
  record.spaceWidth = static_cast<int>(std::lround(spaceAdvance * scale));

  for (char16_t left : options.kerningCharacters) {
    // Kerning is taken only between listed characters that are plain glyphs at indexes up to 255,
    // which the byte fields can hold.
    const size_t l = chars.characters.find(left);
    if (l == std::u16string::npos || l >= static_cast<size_t>(chars.plainCount) || l > 255) continue;
    for (char16_t right : options.kerningCharacters) {
      const size_t r = chars.characters.find(right);
      if (r == std::u16string::npos || r >= static_cast<size_t>(chars.plainCount) || r > 255) {
        continue;
      }
      // stb gives a negative advance for pairs that tighten, and it is negated into a positive
      // `closer`. An advance of -1.6 pixels becomes 2; zero pairs are dropped and the rest are
      // clamped to a signed byte.
      const int closer = -static_cast<int>(
          std::lround(stbtt_GetCodepointKernAdvance(&info, left, right) * scale));
      if (closer != 0) {
        record.kerning.push_back({static_cast<int>(l), static_cast<int>(r),
                                  std::clamp(closer, -128, 127)});
      }
    }
  }
  return baked;
}

// Draws one line of text. Each char is taken as a code point from 0 to 255, and the colour's alpha
// is scaled by glyph coverage.
Bitmap renderText(const std::vector<uint8_t>& trueType, std::string_view text,
                  float pixelHeight, uint32_t argb) {
  stbtt_fontinfo info;
  require(!trueType.empty() && stbtt_GetFontOffsetForIndex(trueType.data(), 0) >= 0 &&
              stbtt_InitFont(&info, trueType.data(), stbtt_GetFontOffsetForIndex(trueType.data(), 0)),
          "not a TrueType font");
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const int baseline = static_cast<int>(std::lround(ascent * scale));
  int width = 0;
  // The first pass only measures the width as the sum of the rounded advances, so the picture can
  // be sized before drawing.
  for (char ch : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(ch), &advance, &bearing);
    width += static_cast<int>(std::lround(advance * scale));
  }
  Bitmap picture(std::max(1, width), static_cast<int>(std::lround((ascent - descent) * scale)));
  int pen = 0;
  for (char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    require(stbtt_FindGlyphIndex(&info, c) != 0, "character missing from the font");
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
      std::vector<uint8_t> coverage(static_cast<size_t>(x1 - x0) * (y1 - y0), 0);
      stbtt_MakeCodepointBitmap(&info, coverage.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, c);
      for (int y = 0; y < y1 - y0; ++y) {
        for (int x = 0; x < x1 - x0; ++x) {
          const uint32_t a = coverage[static_cast<size_t>(y) * (x1 - x0) + x];
          if (a == 0) continue;
          // The ink is placed at the pen plus its bearing box, relative to the baseline;
          // `setPixel` clips any ink outside the picture.
          picture.setPixel(pen + x0 + x, baseline + y0 + y,
                           ((a * (argb >> 24) / 255) << 24) | (argb & 0xFFFFFFu));
        }
      }
    }
    pen += static_cast<int>(std::lround(advance * scale));
  }
  return picture;
}

}  // namespace ovix_bundle
