// Shared set-up of the text tests: a font sheet made in memory (frames side by side on
// one page), font tables written by the bundle builder and loaded through the engine's
// font loader, and the standard test font: every plain glyph 10 x 20, accent marks
// 4 x 3, space 10, cell 20, line gap 4, empty line 12.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/text/Forward.h"
#include "runtime/Array.h"
#include "tools/bundle/FontTable.h"

namespace ovix_test {

constexpr int kGlyphWidth = 10;
constexpr int kGlyphHeight = 20;
constexpr int kMarkWidth = 4;
constexpr int kMarkHeight = 3;

struct FrameBox {
  int width = 0;
  int height = 0;
};

// A sheet under the font sheet's name with these frames on page 0 (left to right,
// top edge 0), made the only sheet of the atlas; `page` becomes page 0's image.
ovix_SpriteSheet__ref installFontSheet(const std::vector<FrameBox>& frames,
                                       const ovix_Image__ref& page = nullptr);

// Writes the table with the builder and loads it with ovix_Font::loadFonts, the text
// library's factory making the objects.
void loadFontTable(const std::vector<ovix_bundle::FontTableEntry>& fonts);

// Both letter cases, the common set, the accented letters and the extra characters
// 一二三 and the no-break 、; glyph i at frame i.
ovix_bundle::BitmapFontRecord standardFontRecord();

// Installs a sheet that fits the record (plain glyphs 10 x 20, marks 4 x 3), fills in
// glyph i at frame i when the record has no glyphs, and loads it as font 0.
ovix_BitmapFont__ref loadTestFont(ovix_bundle::BitmapFontRecord record,
                                  const ovix_Image__ref& page = nullptr);

// The glyph index of a plain character of the record.
int glyphOf(const ovix_bundle::BitmapFontRecord& record, char16_t ch);

char__array__ref chars(std::u16string_view text);

// Drops the font table, the font sheet, the atlas and the text sprites' vertex pool.
void resetFonts();

}  // namespace ovix_test
