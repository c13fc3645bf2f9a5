// The computer player's aggregates: one number over the units a unit node selects, of
// their level (id 46), hit points (47) or attack (48), as sum, minimum, maximum or
// average, each value optionally in percent of the unit's base (its base level, its
// maximum hit points, its unboosted attack). Values and their reduction are computed in
// 64 bits, since upgraded stats and attack bonuses can carry a product past 2^31; a
// result beyond 32 bits is held at the nearest 32-bit value. Main thread only.
#pragma once

#include "game/core/ai/Condition.h"

struct game_AggregateCondition : game_Condition {
  OVIX_CLASS(game_AggregateCondition, game_Condition)

  static constexpr jint kLevel = 46;
  static constexpr jint kHitPoints = 47;
  static constexpr jint kAttack = 48;
  static constexpr jint kSum = 0;
  static constexpr jint kMinimum = 1;
  static constexpr jint kMaximum = 2;
  static constexpr jint kAverage = 3;

  // Makes the shared scratch lists.
  static void clinit();

  explicit game_AggregateCondition(jint typeId) : game_Condition(typeId) {}

  // Behind presence bits, `defaultValue` s32, `percent` a boolean byte and
  // `mode` s8; then the child, a reference that must be a unit node (anything else is
  // refused with IllegalArgumentException naming the field).
  void read(const ovix_DataReader__ref& reader) override;

  // No units selected: the default. Otherwise the mode's reduction of the values; an
  // unknown mode keeps the result as it was.
  void evaluate() override;
  jint intValue() const override { return result; }
  bool boolValue() const override { return result != 0; }

  // The value of one unit for this node's code, in 64 bits; a zero divisor gives 0.
  jlong valueOf(const game_Unit__ref& unit) const;

  jint defaultValue = 0;
  bool percent = false;
  jint mode = 0;
  game_UnitCondition__ref child;
  jint result = 0;

  // Scratch lists shared by every aggregate, emptied at each use: evaluation is
  // strictly nested and an aggregate's child is a unit node, which holds no aggregate.
  static StaticRef<ovix_IntList__ref> values;
  static StaticRef<ovix_ObjectList__ref> units;
};
