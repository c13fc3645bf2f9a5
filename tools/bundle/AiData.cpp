/*
 * Writes the computer player's decision, rules and conditions into the object table in the order
 * the game core reads them. References go through writeRefs, and fixed fields go into the data
 * stream as bytes or ints. Each optional field is a presence bit in the bit stream, followed by
 * its value in the data stream only when the bit is set.
 */
#include "tools/bundle/AiData.h"

#include <stdexcept>

#include "tools/bundle/GameRecords.h"

namespace ovix_bundle {

bool isConditionTypeId(int typeId) {
  // Accepts ids 29-37 (logic and constant), 39-44 (unit) and 46-48 (aggregate); 38 and 45 are not
  // conditions.
  return (typeId >= kNotTypeId && typeId <= kConstConditionTypeId) ||
         isUnitConditionTypeId(typeId) ||
         (typeId >= kLevelAggregateTypeId && typeId <= kAttackAggregateTypeId);
}

bool isUnitConditionTypeId(int typeId) {
  return typeId >= kLeaderConditionTypeId && typeId <= kFirstOfType2TypeId;
}

void writeAiDecision(const AiDecisionRecord& d, ObjectTableWriter& table) {
  writeRefs(d.rules, table, "more than 32767 rules");
}

void writeRule(const RuleRecord& r, ObjectTableWriter& table) {
  // Choice and weight precede the condition references, each as one signed byte.
  table.data().i8(signedByteField(r.choice, "rule choice outside a byte"));
  table.data().i8(signedByteField(r.weight, "rule weight outside a byte"));
  writeRefs(r.conditions, table, "more than 32767 rule conditions");
}

void writeLogicCondition(const LogicConditionRecord& c, ObjectTableWriter& table) {
  if (c.code == kNotTypeId) {
    // "not" reads no count: one child, always.
    if (c.children.size() != 1) throw std::invalid_argument("game record: not without one child");
    table.ref(c.children[0]);
    return;
  }
  writeRefs(c.children, table, "more than 32767 condition children");
}

void writeConstCondition(const ConstConditionRecord& c, DataWriter& data) { data.i32(c.value); }

void writeUnitCondition(const UnitConditionRecord& c, DataWriter& data, BitWriter& bits) {
  // The four bits come in this fixed order, each directly before its value, so bits and values
  // pair up when read back.
  bits.bit(c.relation.has_value());
  if (c.relation) data.i8(signedByteField(*c.relation, "unit relation outside a byte"));
  bits.bit(c.minLevel.has_value());
  // The bound is checked after adding one, so the byte limit applies to the level plus one.
  if (c.minLevel) data.i8(signedByteField(*c.minLevel + 1, "minimum level outside a byte"));
  bits.bit(c.maxLevel.has_value());
  if (c.maxLevel) data.i8(signedByteField(*c.maxLevel + 1, "maximum level outside a byte"));
  bits.bit(c.damaged.has_value());
  if (c.damaged) data.boolean(*c.damaged);
}

void writeAggregateCondition(const AggregateConditionRecord& c, ObjectTableWriter& table) {
  DataWriter& data = table.data();
  BitWriter& bits = table.bits();
  // The three optional fields use the same bit-then-value pairing as unit conditions.
  bits.bit(c.defaultValue.has_value());
  if (c.defaultValue) data.i32(*c.defaultValue);
  bits.bit(c.percent.has_value());
  if (c.percent) data.boolean(*c.percent);
  bits.bit(c.mode.has_value());
  if (c.mode) data.i8(signedByteField(*c.mode, "aggregate mode outside a byte"));
  // The child reference is written after the optional fields, whichever of them are present.
  table.ref(c.child);
}

}  // namespace ovix_bundle
