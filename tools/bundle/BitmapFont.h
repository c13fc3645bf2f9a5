// Bitmap fonts for the font table: the font record the engine's bitmap font reads, the
// character string it builds from the record's letter sets (glyph i draws character i,
// the ten accent marks follow the plain characters), and the baker that renders the
// glyphs of a TrueType font into pictures for the font sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bundle/Bitmap.h"
#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

struct FontGlyph {
  int offset = 0;  // from the top of the line's cell to the top of the picture
  int frame = 0;   // frame of the font sheet
};

// The right glyph of the pair is drawn `amount` pixels closer to the left one.
struct KernPair {
  int left = 0;
  int right = 0;
  int amount = 0;
};

struct BitmapFontRecord {
  int alphabet = 0;  // 0 base alphabet, 1 alternative alphabet
  bool hasCommonSet = false;
  bool hasAccentedSet = false;
  bool hasPrimaryCase = false;
  bool hasSecondaryCase = false;
  bool addBaseAlphabet = false;  // with the alternative alphabet, the base letters too
  std::u16string extraChars;
  int cellHeight = 0;
  int letterSpacing = 0;
  int spaceWidth = 0;
  int lineGap = 0;
  int emptyLineHeight = 0;
  std::optional<int> accentOffsetX;
  std::optional<int> accentOffsetY;
  std::optional<int> lineTop;
  std::vector<KernPair> kerning;  // glyph indexes below 256; none: no kerning section
  std::vector<FontGlyph> glyphs;
};

// The number of accent marks, and the mark each accented letter uses by its digit.
constexpr int kAccentMarkCount = 10;

struct FontCharacters {
  std::u16string characters;  // plain characters, then the accented letters
  int plainCount = 0;         // also the glyph of accent mark 0
};

// What the engine builds from the record's sets and extra characters.
FontCharacters bitmapFontCharacters(const BitmapFontRecord& font);
// The characters whose pictures stand for accent marks 0 to 9.
std::u16string accentMarkCharacters();
// The secondary-case letters of the base alphabet with their primary-case counterparts.
std::u16string secondaryCaseLetters();
std::u16string primaryCaseLetters();

// The record's flags go to `bits`, its fields to `data`. Values outside their fields
// throw std::invalid_argument.
void writeBitmapFontRecord(const BitmapFontRecord& font, DataWriter& data, BitWriter& bits);

struct BakeOptions {
  float pixelHeight = 24.0f;  // the font's size in pixels from ascent to descent
  int firstFrame = 0;         // frame of glyph 0 in the font sheet
  // Kerning pairs are looked up among these characters (plain characters only).
  std::u16string kerningCharacters;
};

struct BakedFont {
  BitmapFontRecord record;
  std::vector<Bitmap> glyphPictures;  // white with coverage as alpha; glyph i at frame
                                      // firstFrame + i once packed in this order
};

// Renders every glyph the record's sets name (the plain characters, then the accent
// marks) from the TrueType data: each picture is the glyph's advance wide and its ink
// high, placed by its offset in the cell. Fills the record's glyphs, cell height, space
// width and kerning; its sets, extra characters and spacing are kept. Throws
// std::invalid_argument for data that is not a font, or a character it lacks.
BakedFont bakeBitmapFont(const std::vector<uint8_t>& trueType, const BitmapFontRecord& sets,
                         const BakeOptions& options);

// One line of plain ASCII text in the colour (its alpha times the glyphs' coverage), as
// wide as its advances and as high as the font's ascent to descent at that size: for
// pictures that carry words. Throws std::invalid_argument as bakeBitmapFont does.
Bitmap renderText(const std::vector<uint8_t>& trueType, std::string_view text,
                  float pixelHeight, uint32_t argb);

// The bytes of a file; std::runtime_error when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path);

}  // namespace ovix_bundle
