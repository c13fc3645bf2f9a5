// The computer player's unit nodes: the leader (id 39), the second unit (40) or the first
// unit of a type (42-44) of a side, and all units of a side (41), each filtered by level
// and by the damaged flag. The side is the deciding side XOR `relation`; the leader and
// the second are read from the side's layout at evaluation, the other units from the
// snapshot the decision took at its start. Main thread only.
#pragma once

#include "game/core/ai/Condition.h"

struct game_UnitCondition : game_Condition {
  OVIX_CLASS(game_UnitCondition, game_Condition)

  static constexpr jint kLeader = 39;
  static constexpr jint kAllUnits = 41;
  static constexpr jint kSecond = 40;
  // Ids 42, 43 and 44 select the first unit of types 1, 3 and 2.
  static constexpr jint kFirstOfType1 = 42;
  static constexpr jint kFirstOfType3 = 43;
  static constexpr jint kFirstOfType2 = 44;

  explicit game_UnitCondition(jint typeId) : game_Condition(typeId) {}

  // Behind presence bits, `relation` s8, `minLevel` and `maxLevel` each an s8
  // less one, and `damagedFilter` a boolean byte. A relation other than 0 (the deciding
  // side) or 1 (the other side) is refused with IllegalArgumentException naming the
  // field.
  void read(const ovix_DataReader__ref& reader) override;

  void evaluate() override;
  jint intValue() const override { return unit ? 1 : 0; }
  bool boolValue() const override { return static_cast<bool>(unit); }
  void collect(const ovix_ObjectList__ref& list) override;

  // The level lies in minLevel (-1: any) to maxLevel, and the damaged byte equals the
  // filter (-1: any).
  bool matches(const game_Unit__ref& candidate) const;
  // The first unit of the side's snapshot, in order, of the type that matches; null
  // when none.
  game_Unit__ref findFirstOfKind(jint side, jint type) const;
  // The side this node looks at.
  jint side() const;

  jint relation = 0;
  jint minLevel = -1;
  jint maxLevel = 2147483647;
  jint damagedFilter = -1;
  game_Unit__ref unit;
};

struct game_UnitSetCondition : game_UnitCondition {
  OVIX_CLASS(game_UnitSetCondition, game_UnitCondition)

  explicit game_UnitSetCondition(jint typeId = kAllUnits);

  // Every unit of the side's snapshot that matches, in order.
  void evaluate() override;
  jint intValue() const override;
  bool boolValue() const override { return intValue() > 0; }
  void collect(const ovix_ObjectList__ref& list) override;

  ovix_ObjectList__ref units;
};
