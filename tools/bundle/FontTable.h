// The font table resource (the fonts of the game, each by its type id and record) and
// the font-set table record of the game data.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// One definition of a native font; absent fields take the engine's defaults (style 0,
// the three percentages 100, line gap 0). The engine keeps the first definition for the
// device language or without language, else the last one.
struct NativeFontDefinition {
  std::optional<std::string> language{};  // none: any language
  int size = 0;                         // point size, a signed byte
  std::optional<int> style{};             // 1 bold
  std::optional<int> reservedPercent{};
  std::optional<int> descentPercent{};
  std::optional<int> lineGap{};           // pixels, a signed byte
  std::optional<int> emptyLinePercent{};  // an unsigned byte
};

// A native font's record: the definitions' flags to the bit stream, their fields to the
// data. Throws std::invalid_argument for a field outside its byte.
void writeNativeFontRecord(const std::vector<NativeFontDefinition>& definitions,
                           DataWriter& data, BitWriter& bits);
// A native font (type id 8) with its definitions in order.
FontTableEntry nativeFontEntry(const std::vector<NativeFontDefinition>& definitions);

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
