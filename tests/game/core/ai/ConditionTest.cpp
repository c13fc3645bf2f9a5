// The computer player's conditions read from game data: the logic nodes' table over
// constants, the visit that stops once the answer is known, a damaged tree joined into a
// circle, the fields of every node as read, and every refusal at read naming its field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Strings.h"
#include "game/core/ai/AggregateCondition.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/ai/Rule.h"
#include "game/core/ai/UnitCondition.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/ai/AiFixture.h"

namespace ovix_test {
namespace {

using namespace ovix_bundle;

// The result of a logic node of `code` over constant children.
jint logicOver(int code, std::vector<int32_t> values) {
  // The constants are added first, so they take table indices 0 to n-1 and the logic node comes
  // last. Reading the table resolves those indices into references. For kOrTypeId over {0, 0, 2},
  // the third child is nonzero, so intValue is 1 and boolValue must agree with it.
  AiTable t;
  std::vector<int> children;
  for (int32_t v : values) children.push_back(t.constant(v));
  const int node = t.logic(code, children);
  auto table = t.read();
  auto condition = ref_cast<game_Condition__ref>(table->data[node]);
  condition->evaluate();
  EXPECT_EQ(condition->boolValue(), condition->intValue() != 0);
  return condition->intValue();
}

// Any nonzero value counts as true (-3 under not gives 0, 7 under and passes). An empty or gives 0
// and an empty and gives 1. Comparisons hold along the whole chain: at-least {5, 5, 3} passes
// since 5 >= 5 >= 3, while {5, 6, 3} fails at 5 >= 6. The below case holds at both ends of the
// 32-bit range, where comparing by subtraction would overflow.
TEST(ConditionTest, LogicTable) {
  const struct {
    int code;
    std::vector<int32_t> children;
    jint result;
  } cases[] = {
      {kNotTypeId, {0}, 1},
      {kNotTypeId, {-3}, 0},
      {kOrTypeId, {}, 0},
      {kOrTypeId, {0, 0, 2}, 1},
      {kOrTypeId, {0, 0}, 0},
      {kAndTypeId, {}, 1},
      {kAndTypeId, {1, 7}, 1},
      {kAndTypeId, {1, 0, 1}, 0},
      {kEqualTypeId, {4, 4, 4}, 1},
      {kEqualTypeId, {4, 4, 5}, 0},
      {kAtLeastTypeId, {5, 5, 3}, 1},
      {kAtLeastTypeId, {5, 6, 3}, 0},
      {kAboveTypeId, {5, 5, 3}, 0},
      {kAboveTypeId, {6, 5, 3}, 1},
      {kAtMostTypeId, {3, 5, 3}, 1},
      {kAtMostTypeId, {3, 5, 2}, 0},
      {kBelowTypeId, {3, 5, 3}, 0},
      {kBelowTypeId, {-2147483647 - 1, 2147483647}, 1},
  };
  for (const auto& c : cases) {
    // Each failure prints the code and the children, because the same loop runs every row.
    EXPECT_EQ(logicOver(c.code, c.children), c.result)
        << "code " << c.code << " over " << testing::PrintToString(c.children);
  }
  // A comparison with a single child holds, whatever its value.
  for (int code = kEqualTypeId; code <= kBelowTypeId; ++code) {
    // The loop relies on the comparison type ids running consecutively from kEqualTypeId to
    // kBelowTypeId; a lone child of -9 still gives 1.
    EXPECT_EQ(logicOver(code, {-9}), 1) << code;
  }
}

// or over {0, 1, 1} stops once the 1 is seen, so the third child is never evaluated. and stops at
// its first 0. at-least over {2, 3, 1} stops after 2 >= 3 fails. equal must read all three.
TEST(ConditionTest, ChildrenAreVisitedInOrderUntilTheAnswerIsKnown) {
  const struct {
    jint code;
    std::vector<jint> values;
    jint result;
    std::vector<int> evaluations;
  } cases[] = {
      {game_LogicCondition::kOr, {0, 1, 1}, 1, {1, 1, 0}},
      {game_LogicCondition::kAnd, {1, 0, 1}, 0, {1, 1, 0}},
      {game_LogicCondition::kAnd, {1, 1, 1}, 1, {1, 1, 1}},
      {game_LogicCondition::kAtLeast, {2, 3, 1}, 0, {1, 1, 0}},
      {game_LogicCondition::kEqual, {2, 2, 2}, 1, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    // The children are kept under their own type to read their evaluation counts, and again as
    // base references to build the array.
    std::vector<CountingCondition__ref> children;
    std::vector<game_Condition__ref> all;
    for (jint v : c.values) {
      children.push_back(make<CountingCondition>(v));
      all.push_back(children.back());
    }
    // The node is built in memory rather than read from a table, so none of the checks made at
    // read apply to it.
    auto node = make<game_LogicCondition>(c.code);
    node->children = conditionArray(all);
    node->evaluate();
    EXPECT_EQ(node->result, c.result) << c.code;
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->evaluations, c.evaluations[i]) << c.code << " child " << i;
    }
  }
}

TEST(ConditionTest, ATreeJoinedIntoACircleAnswersWithoutRecursingForEver) {
  // Damaged data may name a node among its own descendants.
  auto notNode = make<game_LogicCondition>(game_LogicCondition::kNot);
  auto orNode = make<game_LogicCondition>(game_LogicCondition::kOr);
  // not's only child is or, and or's first child is not itself, which closes the circle.
  notNode->children = conditionArray({orNode});
  orNode->children = conditionArray({notNode, make<CountingCondition>(0)});
  notNode->evaluate();
  // The inner visit of `not` answers 0: `or` is false, the outer `not` true.
  EXPECT_EQ(notNode->result, 1);
  EXPECT_EQ(orNode->result, 0);
  // A deep chain stops at the depth limit instead of exhausting the stack.
  std::vector<game_LogicCondition__ref> chain;
  // The bottom node is an and with no children, which holds (1). Every node above it passes its
  // single child's result on.
  chain.push_back(make<game_LogicCondition>(game_LogicCondition::kAnd));
  chain.back()->children = conditionArray({});
  for (int i = 0; i < 5000; ++i) {
    auto next = make<game_LogicCondition>(game_LogicCondition::kAnd);
    next->children = conditionArray({chain.back()});
    chain.push_back(next);
  }
  chain.back()->evaluate();
  // The top of 5001 nodes lies past kMaxDepth, and a 0 at the top means the cut-off answered false
  // somewhere down the chain.
  EXPECT_EQ(chain.back()->result, 0);
  // The node at index kMaxDepth - 1 heads exactly kMaxDepth nodes, itself included, so it reaches
  // the bottom and holds.
  chain[game_LogicCondition::kMaxDepth - 1]->evaluate();
  EXPECT_EQ(chain[game_LogicCondition::kMaxDepth - 1]->result, 1) << "within the limit";
  // The circle is cut so that the nodes are freed, and the chain one link at a time.
  notNode->children = nullptr;
  for (auto& node : chain) node->children = nullptr;
}

// A unit record left at its defaults reads as relation 0, levels from -1 to 2147483647 and damaged
// filter -1, so it filters on neither level nor damage.
TEST(ConditionTest, FieldsAsRead) {
  AiTable t;
  const int plain = t.unit({.code = kSecondConditionTypeId});
  const int filtered = t.unit(
      {.code = kFirstOfType3TypeId, .relation = 1, .minLevel = 1, .maxLevel = 2, .damaged = true});
  // Level bytes of 0 read as levels -1: nobody passes.
  const int nobody = t.unit({.code = kAllUnitsConditionTypeId, .minLevel = -1, .maxLevel = -1});
  const int bare = t.aggregate({.code = kLevelAggregateTypeId, .child = plain});
  const int full = t.aggregate({.code = kAttackAggregateTypeId,
                                .defaultValue = -7,
                                .percent = true,
                                .mode = 3,
                                .child = nobody});
  const int value = t.constant(-123456789);
  const int r = t.rule({.choice = 9, .weight = -32, .conditions = {value, full}});
  const int d = t.decision({.rules = {r}});
  auto table = t.read();

  auto u = ref_cast<game_UnitCondition__ref>(table->data[plain]);
  EXPECT_EQ(u->code, kSecondConditionTypeId);
  EXPECT_EQ(u->relation, 0);
  EXPECT_EQ(u->minLevel, -1);
  EXPECT_EQ(u->maxLevel, 2147483647);
  EXPECT_EQ(u->damagedFilter, -1);
  u = ref_cast<game_UnitCondition__ref>(table->data[filtered]);
  EXPECT_EQ(u->relation, 1);
  EXPECT_EQ(u->minLevel, 1);
  EXPECT_EQ(u->maxLevel, 2);
  EXPECT_EQ(u->damagedFilter, 1);
  // The all-units code reads into a game_UnitSetCondition. The check comes first, so the cast
  // below reads its level fields through the unit condition type.
  ASSERT_TRUE(isInstanceOf<game_UnitSetCondition>(table->data[nobody]));
  u = ref_cast<game_UnitCondition__ref>(table->data[nobody]);
  EXPECT_EQ(u->minLevel, -1);
  EXPECT_EQ(u->maxLevel, -1);

  auto a = ref_cast<game_AggregateCondition__ref>(table->data[bare]);
  EXPECT_EQ(a->defaultValue, 0);
  EXPECT_FALSE(a->percent);
  EXPECT_EQ(a->mode, 0);
  // Comparing raw pointers shows the aggregate holds the very node stored in the table, not a copy
  // of it.
  EXPECT_EQ(a->child.get(), table->data[plain].get());
  a = ref_cast<game_AggregateCondition__ref>(table->data[full]);
  EXPECT_EQ(a->defaultValue, -7);
  EXPECT_TRUE(a->percent);
  EXPECT_EQ(a->mode, 3);

  EXPECT_EQ(ref_cast<game_ConstCondition__ref>(table->data[value])->value, -123456789);
  auto rule = ref_cast<game_Rule__ref>(table->data[r]);
  EXPECT_EQ(rule->choice, 9);
  EXPECT_EQ(rule->weight, -32);
  ASSERT_EQ(rule->conditions->length, 2);
  // A rule's conditions keep the order given, so full sits at index 1 after the constant.
  EXPECT_EQ(rule->conditions->data[1].get(), table->data[full].get());
  auto decision = ref_cast<game_AiDecision__ref>(table->data[d]);
  ASSERT_EQ(decision->rules->length, 1);
  EXPECT_EQ(decision->rules->data[0].get(), rule.get());
  // A decision just read has no action chosen: -1.
  EXPECT_EQ(decision->action, -1);
}

// The message of the refusal reading the table throws.
std::string refusal(const AiTable& t) {
  // Any other exception type escapes and fails the test. "read" is returned when nothing was
  // thrown, which makes the comparison with the expected message fail.
  try {
    t.read();
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    return messageOf(e);
  }
  return "read";
}

std::string field(const StaticRef<java_lang_String__ref>& name, int value) {
  // The expected message is the field's name followed directly by the value in decimal, such as
  // fieldRuleChoice then "10".
  return javaStringToPlatformString(name) + std::to_string(value);
}

TEST(ConditionTest, DamagedRecordsAreRefusedAtReadNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(AiTable&)> build;
    std::string message;
  };
  // before is the number of one-byte fields that precede the count in that record type, so the
  // 16-bit -2 lands exactly in the count's place.
  const auto negativeCount = [](int16_t typeId, int before) {
    return [=](AiTable& t) {
      t.add(typeId, [=](ObjectTableWriter& w) {
        for (int i = 0; i < before; ++i) w.data().i8(1);
        w.data().i16(-2);
      });
    };
  };
  // A choice of 0, -1 or 10 is refused, while FieldsAsRead reads a choice of 9.
  const std::vector<Case> cases = {
      {"rule choice 0", [](AiTable& t) { t.rule({.choice = 0}); },
       field(strings::fieldRuleChoice, 0)},
      {"rule choice 10", [](AiTable& t) { t.rule({.choice = 10}); },
       field(strings::fieldRuleChoice, 10)},
      {"rule choice -1", [](AiTable& t) { t.rule({.choice = -1}); },
       field(strings::fieldRuleChoice, -1)},
      {"negative rule condition count", negativeCount(kRuleTypeId, 2),
       field(strings::fieldRuleConditionCount, -2)},
      {"rule condition that is a rule",
       [](AiTable& t) {
         // Records take indices in the order added, so condition index 1 names the second rule;
         // the refusal reports the index, 1.
         t.rule({.choice = 3, .conditions = {1}});
         t.rule({.choice = 4});
       },
       field(strings::fieldRuleCondition, 1)},
      {"negative rule count", negativeCount(kAiDecisionTypeId, 0),
       field(strings::fieldDecisionRuleCount, -2)},
      {"decision rule that is a condition",
       [](AiTable& t) {
         // Rule index 1 names a constant, which is a condition and not a rule.
         t.decision({.rules = {1}});
         t.constant(1);
       },
       field(strings::fieldDecisionRule, 1)},
      {"negative child count", negativeCount(kOrTypeId, 0),
       field(strings::fieldLogicChildCount, -2)},
      {"logic child that is a rule",
       [](AiTable& t) {
         t.logic(kAndTypeId, {1});
         t.rule({.choice = 1});
       },
       field(strings::fieldLogicChild, 1)},
      {"not whose child is the decision",
       [](AiTable& t) {
         // not is checked the same way as the other logic nodes, and the decision at index 1 is
         // refused as its child.
         t.logic(kNotTypeId, {1});
         t.decision({});
       },
       field(strings::fieldLogicChild, 1)},
      {"relation 2",
       [](AiTable& t) { t.unit({.code = kLeaderConditionTypeId, .relation = 2}); },
       field(strings::fieldUnitRelation, 2)},
      {"relation -1",
       [](AiTable& t) { t.unit({.code = kAllUnitsConditionTypeId, .relation = -1}); },
       field(strings::fieldUnitRelation, -1)},
      {"aggregate over a constant",
       [](AiTable& t) {
         // An aggregate's child must be a unit condition; a constant is refused, and so is the
         // aggregate itself, at index 0, in the next case.
         t.aggregate({.code = kLevelAggregateTypeId, .child = 1});
         t.constant(2);
       },
       field(strings::fieldAggregateChild, 1)},
      {"aggregate over an aggregate",
       [](AiTable& t) { t.aggregate({.code = kAttackAggregateTypeId, .child = 0}); },
       field(strings::fieldAggregateChild, 0)},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh table, so its records start at index 0 and the indices in its build
    // mean what they say.
    AiTable t;
    c.build(t);
    EXPECT_EQ(refusal(t), c.message) << c.what;
  }
  // Every comparison needs a child to compare with.
  for (int code = kEqualTypeId; code <= kBelowTypeId; ++code) {
    AiTable t;
    // With no children each comparison is refused with count 0, whereas LogicTable shows that one
    // child is accepted.
    t.logic(code, {});
    EXPECT_EQ(refusal(t), field(strings::fieldComparisonChildCount, 0)) << code;
  }
}

}  // namespace
}  // namespace ovix_test
