// Records of the computer player's game data, written as the game core's classes read
// them: the decision (entry 0) with its rules, and the conditions the rules hold. A
// condition's type id is its operation: logic 29-36 (not, or, and, equal, at least,
// above, at most, below), the constant 37, unit nodes 39-44 (leader, second, all units,
// first unit of type 1, 3, 2) and aggregates 46-48 (level, hit points, attack).
//
// A field the reader could not read back (a value beyond its byte, a "not" without
// exactly one child) throws std::invalid_argument. Values inside their field but outside
// what the game accepts (a rule choice of 0, a relation of 2, a reference to a rule
// where a condition belongs) are written as given: the game-data validator judges them,
// and tests write them on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/bundle/DataWriter.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

constexpr int16_t kAiDecisionTypeId = 26;
constexpr int16_t kRuleTypeId = 27;
constexpr int16_t kNotTypeId = 29;
constexpr int16_t kOrTypeId = 30;
constexpr int16_t kAndTypeId = 31;
constexpr int16_t kEqualTypeId = 32;
constexpr int16_t kAtLeastTypeId = 33;
constexpr int16_t kAboveTypeId = 34;
constexpr int16_t kAtMostTypeId = 35;
constexpr int16_t kBelowTypeId = 36;
constexpr int16_t kConstConditionTypeId = 37;
constexpr int16_t kLeaderConditionTypeId = 39;
constexpr int16_t kSecondConditionTypeId = 40;
constexpr int16_t kAllUnitsConditionTypeId = 41;
constexpr int16_t kFirstOfType1TypeId = 42;
constexpr int16_t kFirstOfType3TypeId = 43;
constexpr int16_t kFirstOfType2TypeId = 44;
constexpr int16_t kLevelAggregateTypeId = 46;
constexpr int16_t kHitPointAggregateTypeId = 47;
constexpr int16_t kAttackAggregateTypeId = 48;

// Logic nodes nested deeper than this answer 0 in the game; the validator keeps the data
// within it.
constexpr int kMaxConditionDepth = 256;

bool isConditionTypeId(int typeId);
bool isUnitConditionTypeId(int typeId);

// Object-table entries of the rules.
struct AiDecisionRecord {
  std::vector<int> rules{};
};
void writeAiDecision(const AiDecisionRecord& d, ObjectTableWriter& table);

struct RuleRecord {
  int choice = 1;  // kind code 1-9
  int weight = 0;  // a signed byte; negative lowers the kind's weight
  std::vector<int> conditions{};
};
void writeRule(const RuleRecord& r, ObjectTableWriter& table);

struct LogicConditionRecord {
  int code = kAndTypeId;       // 29-36
  std::vector<int> children{};  // object-table entries; "not" has exactly one
};
void writeLogicCondition(const LogicConditionRecord& c, ObjectTableWriter& table);

struct ConstConditionRecord {
  int32_t value = 0;
};
void writeConstCondition(const ConstConditionRecord& c, DataWriter& data);

// The levels as the game sees them (0-3; -1 selects nobody); each is written as a
// signed byte one above.
struct UnitConditionRecord {
  int code = kLeaderConditionTypeId;  // 39-44
  std::optional<int> relation{};      // 0 the deciding side, 1 the other
  std::optional<int> minLevel{};
  std::optional<int> maxLevel{};
  std::optional<bool> damaged{};
};
void writeUnitCondition(const UnitConditionRecord& c, DataWriter& data, BitWriter& bits);

struct AggregateConditionRecord {
  int code = kHitPointAggregateTypeId;  // 46-48
  std::optional<int32_t> defaultValue{};
  std::optional<bool> percent{};
  std::optional<int> mode{};  // 0 sum, 1 minimum, 2 maximum, 3 average
  int child = 0;              // a unit condition's entry
};
void writeAggregateCondition(const AggregateConditionRecord& c, ObjectTableWriter& table);

}  // namespace ovix_bundle
