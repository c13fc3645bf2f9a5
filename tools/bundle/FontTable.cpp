#include "tools/bundle/FontTable.h"

#include <stdexcept>

#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

FontTableEntry bitmapFontEntry(const BitmapFontRecord& font) {
  return {kBitmapFontTypeId,
          [font](DataWriter& data, BitWriter& bits) { writeBitmapFontRecord(font, data, bits); }};
}

std::vector<uint8_t> writeFontTable(const std::vector<FontTableEntry>& fonts) {
  // The font table has the object table's layout; its count is read signed.
  if (fonts.size() > 0x7FFF) throw std::invalid_argument("too many fonts");
  ObjectTableWriter table;
  for (const FontTableEntry& f : fonts) table.add(f.typeId);
  for (size_t i = 0; i < fonts.size(); ++i) {
    table.beginRecord(static_cast<int>(i));
    fonts[i].writeRecord(table.data(), table.bits());
  }
  return table.finish();
}

void writeFontSetTable(DataWriter& data, const std::vector<FontSetRecord>& sets) {
  if (sets.size() > 0x7FFF) throw std::invalid_argument("too many font sets");
  data.i16(static_cast<int>(sets.size()));
  for (const FontSetRecord& set : sets) {
    data.stringArray(set.languages);
    if (set.entries.size() > 0x7FFF) throw std::invalid_argument("too many font-set entries");
    data.i16(static_cast<int>(set.entries.size()));
    for (const FontSetEntry& e : set.entries) {
      if (e.fontIndex < -0x8000 || e.fontIndex > 0x7FFF || e.key < -128 || e.key > 127) {
        throw std::invalid_argument("font-set entry");
      }
      data.i16(e.fontIndex);
      data.i8(e.key);
    }
  }
}

}  // namespace ovix_bundle
