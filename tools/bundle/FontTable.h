// The font table resource (the fonts of the game, each by its type id and record) and
// the font-set table record of the game data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/bundle/BitmapFont.h"
#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

// Type ids of the application's factory.
constexpr int16_t kBitmapFontTypeId = 7;
constexpr int16_t kNativeFontTypeId = 8;
constexpr int16_t kFontSetTableTypeId = 9;

// One font of the table: its type id and the writer of its record (flags to the bit
// stream, fields to the data).
struct FontTableEntry {
  int16_t typeId = 0;
  std::function<void(DataWriter& data, BitWriter& bits)> writeRecord;
};

FontTableEntry bitmapFontEntry(const BitmapFontRecord& font);

// The resource's content (before packing): count, type ids, the bit stream, records.
std::vector<uint8_t> writeFontTable(const std::vector<FontTableEntry>& fonts);

struct FontSetEntry {
  int fontIndex = 0;  // position in the font table
  int key = 0;        // a signed byte
};

struct FontSetRecord {
  std::vector<std::string> languages;  // none: every language
  std::vector<FontSetEntry> entries;
};

// The font-set table's record, as an object of the game data reads it.
void writeFontSetTable(DataWriter& data, const std::vector<FontSetRecord>& sets);

}  // namespace ovix_bundle
