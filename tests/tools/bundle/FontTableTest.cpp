// The font table resource and the font-set table record.
#include "tools/bundle/FontTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ovix_bundle {
namespace {

TEST(FontTableTest, TypeIdsThenFlagBitsThenRecords) {
  FontTableEntry custom{kNativeFontTypeId, [](DataWriter& d, BitWriter& b) {
                          b.bits(5, 6);
                          d.u8(0xAB);
                        }};
  BitmapFontRecord font;
  font.glyphs = {{0, 1}};
  const std::vector<uint8_t> bytes = writeFontTable({bitmapFontEntry(font), custom});
  const std::vector<uint8_t> expected = {
      0, 2, 0, 7, 0, 8,           // count, type ids
      0, 1, 0, 0, 0x01, 0x40,     // one word of bits: 0 for the bitmap font, 5 << 6
      0, 0, 0, 0, 0, 0,           // bitmap font: four sets, extra characters
      0, 0, 0, 0, 0,              // cell height and metrics
      0, 1, 0, 0, 0, 1,           // one glyph at frame 1
      0xAB,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(FontTableTest, FontSetsWithLanguagesAndSignedKeys) {
  DataWriter d;
  writeFontSetTable(d, {{{"de", "fr"}, {{3, -1}}}, {{}, {}}});
  const std::vector<uint8_t> expected = {
      0, 2,                               // sets
      0, 2, 0, 2, 'd', 'e', 0, 2, 'f', 'r',  // languages
      0, 1, 0, 3, 0xFF,                   // one entry: font 3, key -1
      0, 0, 0, 0,                         // no languages, no entries
  };
  EXPECT_EQ(d.bytes(), expected);
  DataWriter bad;
  EXPECT_THROW(writeFontSetTable(bad, {{{}, {{0, 128}}}}), std::invalid_argument);
}

}  // namespace
}  // namespace ovix_bundle
