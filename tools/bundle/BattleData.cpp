#include "tools/bundle/BattleData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ovix_bundle {
namespace {

int checked(int v, int low, int high, const char* what) {
  if (v < low || v > high) throw std::invalid_argument(std::string("battle record: ") + what);
  return v;
}

int signedByte(int v, const char* what) { return checked(v, -128, 127, what); }
int signedShort(int v, const char* what) { return checked(v, -32768, 32767, what); }
int count(size_t n, const char* what) {
  return checked(static_cast<int>(std::min<size_t>(n, 0x8000)), 0, 0x7FFF, what);
}

void writeRefs(const std::vector<int>& entries, ObjectTableWriter& table, const char* what) {
  table.data().i16(count(entries.size(), what));
  for (int e : entries) table.ref(e);
}

void writePosition(const LayoutPositionRecord& p, DataWriter& data) {
  data.i16(signedShort(p.x, "position x outside a short"));
  data.i16(signedShort(p.y, "position y outside a short"));
  data.i8(signedByte(p.layer, "position layer outside a byte"));
  data.i8(signedByte(p.key, "position key outside a byte"));
  data.i16(signedShort(p.unused, "position value outside a short"));
}

}  // namespace

void writeBattleScreen(const BattleScreenRecord& b, ObjectTableWriter& table) {
  writeRefs(b.levels, table, "more than 32767 levels");
  writeRefs(b.upgrades, table, "more than 32767 upgrades");
  writeRefs(b.kinds, table, "more than 32767 kinds");
}

void writeBattleLayout(const BattleLayoutRecord& l, DataWriter& data) {
  data.i8(signedByte(l.side, "layout side outside a byte"));
  writePosition(l.leader, data);
  writePosition(l.second, data);
  data.i16(count(l.positions.size(), "more than 32767 positions"));
  for (const LayoutPositionRecord& p : l.positions) writePosition(p, data);
}

void writeAnimStateSet(const AnimStateSetRecord& s, DataWriter& data) {
  data.i16(count(s.states.size(), "more than 32767 states"));
  for (const AnimStateRecord& state : s.states) {
    data.i8(signedByte(state.key, "state key outside a byte"));
    std::vector<int16_t> ids;
    for (int id : state.animations) {
      ids.push_back(static_cast<int16_t>(signedShort(id, "animation id outside a short")));
    }
    data.shortArray(ids);
  }
}

}  // namespace ovix_bundle
