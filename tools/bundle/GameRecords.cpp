/*
 * Writes the game data's definition records (kinds, skills, weight tables, upgrades, sounds,
 * picture nodes, the campaign screen) and the field checks other record writers share. Byte and
 * short fields pass through checkedField or its wrappers, which return the value unchanged or
 * throw std::invalid_argument prefixed "game record: ". References to other entries go through the
 * ObjectTableWriter's ref, the rest straight to the data.
 */
#include "tools/bundle/GameRecords.h"

#include <stdexcept>

namespace ovix_bundle {
namespace {

// Checks the length against the 16-bit field with this file's message before data.string makes its
// own check.
void text(DataWriter& data, const std::string& s) {
  checkedField(static_cast<int>(s.size()), 0, 0xFFFF, "text longer than 65535 bytes");
  data.string(s);
}

}  // namespace

int checkedField(int v, int low, int high, const char* what) {
  if (v < low || v > high) throw std::invalid_argument(std::string("game record: ") + what);
  return v;
}

int signedByteField(int v, const char* what) { return checkedField(v, -128, 127, what); }
int signedShortField(int v, const char* what) { return checkedField(v, -32768, 32767, what); }

int shortCount(size_t n, const char* what) {
  if (n > 0x7FFF) throw std::invalid_argument(std::string("game record: ") + what);
  return static_cast<int>(n);
}

void writeRefs(const std::vector<int>& entries, ObjectTableWriter& table, const char* what) {
  table.data().i16(shortCount(entries.size(), what));
  for (int e : entries) table.ref(e);
}

void writeKindDef(const KindDefRecord& k, DataWriter& data, BitWriter& bits) {
  data.i8(signedByteField(k.kind, "kind code outside a byte"));
  text(data, k.name);
  text(data, k.description);
  // One presence bit per stat in index order, written for absent stats too, so each kind
  // definition adds eight bits to the stream while absent stats add no data. Stats {5, none, 3,
  // none...} put 00 05 then 00 03 in the data.
  for (size_t i = 0; i < k.stats.size(); ++i) {
    bits.bit(k.stats[i].has_value());
    if (!k.stats[i]) continue;
    if (i == 1) {
      data.i8(signedByteField(*k.stats[i], "stat1 outside a byte"));
    } else {
      data.i16(signedShortField(*k.stats[i], "stat outside a short"));
    }
  }
}

void writeSkillDef(const SkillDefRecord& s, DataWriter& data) {
  data.i8(signedByteField(s.index, "skill index outside a byte"));
  text(data, s.text1);
  text(data, s.text2);
  text(data, s.text3);
  std::vector<uint8_t> rates;
  // Each rate is checked as a signed byte and stored as its two's-complement byte, so -1 becomes
  // 0xFF; the array then gets a compact length.
  for (int r : s.rates) {
    rates.push_back(static_cast<uint8_t>(signedByteField(r, "rate outside a byte")));
  }
  data.byteArray(rates);
}

void writeWeightTable(const WeightTableRecord& w, DataWriter& data) {
  data.i16(shortCount(w.entries.size(), "more than 32767 weight entries"));
  for (const WeightEntry& e : w.entries) {
    data.i8(signedByteField(e.value, "weight-table value outside a byte"));
    data.i8(signedByteField(e.weight, "weight outside a byte"));
  }
}

void writeUpgrade(const UpgradeRecord& u, DataWriter& data) {
  data.i8(signedByteField(u.tag, "upgrade tag outside a byte"));
  text(data, u.title);
  text(data, u.description);
  data.i16(shortCount(u.modifiers.size(), "more than 32767 modifiers"));
  for (const StatModifierRecord& m : u.modifiers) {
    data.i8(signedByteField(m.targetKind, "modifier kind outside a byte"));
    data.i8(signedByteField(m.stat, "modifier stat outside a byte"));
    data.i8(signedByteField(m.mode, "modifier mode outside a byte"));
    data.i32(m.value);
  }
}

void writeSound(const SoundRecord& s, DataWriter& data) {
  data.i16(signedShortField(s.soundId, "sound id outside a short"));
}

void writePictureNode(const PictureNodeRecord& p, ObjectTableWriter& table) {
  // The scene and layout references go through the table's ref; between them the image id and the
  // unused value go to the data as signed shorts.
  table.ref(p.scene);
  table.data().i16(signedShortField(p.imageId, "image id outside a short"));
  table.data().i16(signedShortField(p.unused, "picture node value outside a short"));
  for (int layout : p.layouts) table.ref(layout);
}

void writeCampaignScreen(const CampaignScreenRecord& c, ObjectTableWriter& table) {
  table.data().i16(signedShortField(c.background, "background picture outside a short"));
  table.ref(c.map);
}

}  // namespace ovix_bundle
