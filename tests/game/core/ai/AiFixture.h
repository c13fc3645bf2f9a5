// Shared pieces of the computer player's tests: object tables of rules and conditions
// written with the bundle builder's records (or raw bytes, for damaged ones) and read
// through the game's factory, and a condition that counts its evaluations.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/core/ai/Condition.h"
#include "tools/bundle/AiData.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_test {

class AiTable {
 public:
  using Write = std::function<void(ovix_bundle::ObjectTableWriter&)>;

  // An entry of the type id whose record `write` writes; returns its entry.
  int add(int16_t typeId, Write write);
  int constant(int32_t value);
  int logic(int code, std::vector<int> children);
  int unit(ovix_bundle::UnitConditionRecord record);
  int aggregate(ovix_bundle::AggregateConditionRecord record);
  int rule(ovix_bundle::RuleRecord record);
  int decision(ovix_bundle::AiDecisionRecord record);

  // The objects, read through the game's factory; a damaged record throws.
  ovix_Loadable__array__ref read() const;

 private:
  std::vector<std::pair<int16_t, Write>> entries_;
};

// A condition with a fixed value that counts how often it was evaluated.
OVIX_REF(CountingCondition, game_Condition);
struct CountingCondition : game_Condition {
  using ref = CountingCondition__ref;
  explicit CountingCondition(jint v) : game_Condition(37), value(v) {}
  void evaluate() override { ++evaluations; }
  jint intValue() const override { return value; }
  bool boolValue() const override { return value != 0; }
  jint value;
  int evaluations = 0;
};

// An array of the conditions.
game_Condition__array__ref conditionArray(std::vector<game_Condition__ref> items);

}  // namespace ovix_test
