// The demo's computer player: rules that between them use every kind of condition, so
// that the demo exercises the whole of the rule data. Each raises (or lowers) the weight
// of one kind code while its conditions hold. At the lowest levels the base weights
// drown them and the computer picks its group at random; from level 9 up they alone
// decide, and they favour the knight, the strongest troop.
#include <string>

#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using namespace ovix_bundle;

constexpr int kOwn = 0;
constexpr int kOther = 1;

class RuleBuilder {
 public:
  explicit RuleBuilder(GameTable& table) : table_(table) {}

  int logic(int code, std::vector<int> children) {
    return add(LogicConditionRecord{.code = code, .children = std::move(children)}, "logic");
  }
  int constant(int32_t value) { return add(ConstConditionRecord{.value = value}, "constant"); }
  int units(int code, int relation, UnitConditionRecord filter = {}) {
    filter.code = code;
    filter.relation = relation;
    return add(filter, "unit node");
  }
  int aggregate(int code, int mode, bool percent, int child, std::optional<int32_t> value = {}) {
    return add(AggregateConditionRecord{
                   .code = code, .defaultValue = value, .percent = percent, .mode = mode,
                   .child = child},
               "aggregate");
  }
  void rule(int choice, int weight, std::vector<int> conditions, const std::string& what) {
    rules_.push_back(table_.allocate(
        RuleRecord{.choice = choice, .weight = weight, .conditions = std::move(conditions)},
        "computer rule: " + what));
  }
  const std::vector<int>& rules() const { return rules_; }

 private:
  int add(GameRecord record, const std::string& what) {
    return table_.allocate(std::move(record), "computer condition: " + what);
  }

  GameTable& table_;
  std::vector<int> rules_;
};

}  // namespace

void addComputerPlayer(GameTable& table) {
  RuleBuilder b(table);
  const int ownUnits = b.units(kAllUnitsConditionTypeId, kOwn);
  const int otherUnits = b.units(kAllUnitsConditionTypeId, kOther);

  // The other leader below 40 percent of its hit points: go for the heaviest action.
  b.rule(9, 24,
         {b.logic(kBelowTypeId,
                  {b.aggregate(kHitPointAggregateTypeId, 3, true,
                               b.units(kLeaderConditionTypeId, kOther)),
                   b.constant(40)})},
         "finish the other leader");
  // Always: the knight, and now and then a second unit.
  b.rule(3, 60, {}, "knights");
  b.rule(6, 10, {}, "a second");
  // Fewer units than the other side: call knights.
  b.rule(3, 16, {b.logic(kBelowTypeId, {ownUnits, otherUnits})}, "outnumbered");
  // A second unit of our own while the other side has no unit of type 1: archers.
  b.rule(2, 12,
         {b.logic(kAndTypeId,
                  {b.units(kSecondConditionTypeId, kOwn),
                   b.logic(kNotTypeId, {b.units(kFirstOfType1TypeId, kOther)})})},
         "press an open flank");
  // A damaged unit of type 3 or 2 of our own: a knight to cover it.
  b.rule(3, 10,
         {b.logic(kOrTypeId, {b.units(kFirstOfType3TypeId, kOwn, {.damaged = true}),
                              b.units(kFirstOfType2TypeId, kOwn, {.damaged = true})})},
         "cover the damaged");
  // More attack than the other side: sweep.
  b.rule(9, 8,
         {b.logic(kAboveTypeId, {b.aggregate(kAttackAggregateTypeId, 0, false, ownUnits),
                                 b.aggregate(kAttackAggregateTypeId, 0, false, otherUnits)})},
         "stronger");
  // A unit of ours at level 2 or above: more knights.
  b.rule(3, 6,
         {b.logic(kAtLeastTypeId,
                  {b.aggregate(kLevelAggregateTypeId, 2, false, ownUnits), b.constant(3)})},
         "veterans");
  // Our weakest unit at 20 hit points or fewer (none: 100): less of the cheapest kind.
  b.rule(2, -8,
         {b.logic(kAtMostTypeId,
                  {b.aggregate(kHitPointAggregateTypeId, 1, false, ownUnits, 100),
                   b.constant(20)})},
         "a unit near its end");
  // Every unit of the other side still at level 0: archers.
  b.rule(2, 10,
         {b.logic(kEqualTypeId,
                  {b.units(kAllUnitsConditionTypeId, kOther, {.maxLevel = 0}), otherUnits})},
         "recruits only");
  table.place(0, AiDecisionRecord{.rules = b.rules()}, "computer player");
}

}  // namespace ovix_bundlegen
