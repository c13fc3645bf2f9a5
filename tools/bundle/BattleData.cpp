/*
 * Writes battle records field by field into the game data streams: positions, layouts, animation
 * state sets, units and projectiles. Each value is range-checked by `signedByteField`,
 * `signedShortField` or `shortCount` before it is narrowed and written. Fields go to the
 * `DataWriter` in the fixed order the reader consumes them. References to other object-table
 * entries go through the `ObjectTableWriter`. A projectile's optional field also sets a bit in the
 * separate `BitWriter`.
 */
#include "tools/bundle/BattleData.h"

#include "tools/bundle/GameRecords.h"

namespace ovix_bundle {
namespace {

// Each position is eight bytes: x and y shorts, layer and key bytes, then the unused short. That
// short is written even though its value is not kept, because skipping it would shift every field
// after it.
void writePosition(const LayoutPositionRecord& p, DataWriter& data) {
  data.i16(signedShortField(p.x, "position x outside a short"));
  data.i16(signedShortField(p.y, "position y outside a short"));
  data.i8(signedByteField(p.layer, "position layer outside a byte"));
  data.i8(signedByteField(p.key, "position key outside a byte"));
  data.i16(signedShortField(p.unused, "position value outside a short"));
}

}  // namespace

// Three reference lists in the order levels, upgrades, kinds; each list's messages name a
// 32767-entry ceiling.
void writeBattleScreen(const BattleScreenRecord& b, ObjectTableWriter& table) {
  writeRefs(b.levels, table, "more than 32767 levels");
  writeRefs(b.upgrades, table, "more than 32767 upgrades");
  writeRefs(b.kinds, table, "more than 32767 kinds");
}

void writeBattleLayout(const BattleLayoutRecord& l, DataWriter& data) {
  data.i8(signedByteField(l.side, "layout side outside a byte"));
  writePosition(l.leader, data);
  writePosition(l.second, data);
  // The count covers only the list positions; leader and second are always present and are written
  // ahead of it, uncounted.
  data.i16(shortCount(l.positions.size(), "more than 32767 positions"));
  for (const LayoutPositionRecord& p : l.positions) writePosition(p, data);
}

void writeAnimStateSet(const AnimStateSetRecord& s, DataWriter& data) {
  data.i16(shortCount(s.states.size(), "more than 32767 states"));
  for (const AnimStateRecord& state : s.states) {
    data.i8(signedByteField(state.key, "state key outside a byte"));
    // Ids are range-checked before the cast, so a value such as 40000 throws instead of wrapping
    // to a negative short.
    std::vector<int16_t> ids;
    for (int id : state.animations) {
      ids.push_back(static_cast<int16_t>(signedShortField(id, "animation id outside a short")));
    }
    data.shortArray(ids);
  }
}

namespace {

void shortList(const std::vector<int>& ids, DataWriter& data) {
  std::vector<int16_t> values;
  for (int id : ids) {
    values.push_back(static_cast<int16_t>(signedShortField(id, "animation id outside a short")));
  }
  data.shortArray(values);
}

}  // namespace

void writeUnit(const UnitRecord& u, ObjectTableWriter& table) {
  // Takes the whole table rather than a `DataWriter`, since the weapon is an object-table
  // reference written by `table.ref` after the plain fields.
  DataWriter& data = table.data();
  data.i8(signedByteField(u.type, "unit type outside a byte"));
  data.i8(signedByteField(u.side, "unit side outside a byte"));
  data.i16(signedShortField(u.baseAnimation, "animation id outside a short"));
  shortList(u.idleAnimations, data);
  shortList(u.hurtAnimations, data);
  shortList(u.attackAnimations, data);
  data.i16(signedShortField(u.distressAnimation, "animation id outside a short"));
  data.i16(signedShortField(u.deathAnimation, "animation id outside a short"));
  data.i16(signedShortField(u.burstEffect, "animation id outside a short"));
  // Written as a full 32-bit 16.16 value with no range check; 0x10000 is a scale of 1.
  data.i32(u.effectScale);
  data.i16(signedShortField(u.headPart, "part key outside a short"));
  data.i16(signedShortField(u.bodyPart, "part key outside a short"));
  table.ref(u.weapon);
}

void writeProjectile(const ProjectileRecord& p, DataWriter& data, BitWriter& bits) {
  data.i16(signedShortField(p.flightAnimation, "animation id outside a short"));
  data.i16(signedShortField(p.launchEffect, "animation id outside a short"));
  data.i16(signedShortField(p.impactEffect, "animation id outside a short"));
  // The presence bit goes to the bit stream and the short follows only when the bit is set. With
  // no blocked effect, the next data after the impact effect is the speed.
  bits.bit(p.blockedEffect.has_value());
  if (p.blockedEffect) data.i16(signedShortField(*p.blockedEffect, "animation id outside a short"));
  data.i32(p.speed);
  data.i32(p.beamScale);
}

}  // namespace ovix_bundle
