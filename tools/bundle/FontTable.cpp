/*
 * Builds the font table resource from entries that each pair a type id with a closure writing its
 * record, and writes the native font and font-set records. writeFontTable registers every entry's
 * type id with an ObjectTableWriter, then writes the records in the same order, each sending its
 * flags to the shared bit stream and its fields to the data. Counts are written as signed shorts,
 * so more than 0x7FFF of any list throws std::invalid_argument.
 */
#include "tools/bundle/FontTable.h"

#include <iterator>
#include <stdexcept>

#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {
namespace {

void checkRange(int v, int low, int high, const char* what) {
  if (v < low || v > high) throw std::invalid_argument(std::string("native font ") + what);
}

}  // namespace

FontTableEntry bitmapFontEntry(const BitmapFontRecord& font) {
  // The lambda captures the record by value, so the entry stays usable after the caller's record
  // is gone.
  return {kBitmapFontTypeId,
          [font](DataWriter& data, BitWriter& bits) { writeBitmapFontRecord(font, data, bits); }};
}

void writeNativeFontRecord(const std::vector<NativeFontDefinition>& definitions,
                           DataWriter& data, BitWriter& bits) {
  if (definitions.size() > 0x7FFF) throw std::invalid_argument("too many native font definitions");
  data.i16(static_cast<int>(definitions.size()));
  for (const NativeFontDefinition& d : definitions) {
    const std::optional<int> signedBytes[] = {d.style, d.reservedPercent, d.descentPercent,
                                              d.lineGap};
    // Six flag bits per definition: bit 0 the language, bits 1-4 style, reserved, descent and line
    // gap in that order, bit 5 the empty-line percentage. A definition with a language and a line
    // gap gets 1 | 16 = 17.
    uint32_t flags = d.language ? 1 : 0;
    for (size_t i = 0; i < std::size(signedBytes); ++i) {
      if (signedBytes[i]) flags |= 2u << i;
    }
    if (d.emptyLinePercent) flags |= 32;
    bits.bits(flags, 6);
    // Fields follow in flag order and only when present, so the flags tell where each definition
    // ends; the size is always written.
    if (d.language) data.string(*d.language);
    checkRange(d.size, -128, 127, "size");
    data.i8(d.size);
    for (const std::optional<int>& v : signedBytes) {
      if (!v) continue;
      checkRange(*v, -128, 127, "field outside a signed byte");
      data.i8(*v);
    }
    if (d.emptyLinePercent) {
      checkRange(*d.emptyLinePercent, 0, 255, "empty-line percentage");
      data.u8(static_cast<uint32_t>(*d.emptyLinePercent));
    }
  }
}

FontTableEntry nativeFontEntry(const std::vector<NativeFontDefinition>& definitions) {
  return {kNativeFontTypeId, [definitions](DataWriter& data, BitWriter& bits) {
            writeNativeFontRecord(definitions, data, bits);
          }};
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

// Per set: its languages as a string array, a signed-short entry count, then per entry a
// signed-short font index and a signed-byte key; the index is checked only as a short, not against
// the font table's size.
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
