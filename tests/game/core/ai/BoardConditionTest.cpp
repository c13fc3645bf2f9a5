// The computer player's unit nodes and aggregates on a board of units from the demo's
// templates: selection by code, relation and filter (level bytes of 0 select nobody),
// the snapshot the decision takes, and the aggregates' reductions, percentages, default
// and 64-bit arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/ObjectList.h"
#include "game/core/ai/AggregateCondition.h"
#include "game/core/ai/UnitCondition.h"
#include "game/core/battle/BattleLayout.h"
#include "tests/game/core/ai/AiFixture.h"
#include "tests/game/core/ai/BoardFixture.h"

namespace ovix_test {
namespace {

using namespace ovix_bundle;

// The node read from its record, evaluated, and what it collects.
std::vector<game_Unit*> selected(const UnitConditionRecord& record, jint* intValue = nullptr,
                                 bool* boolValue = nullptr) {
  AiTable t;
  t.unit(record);
  auto node = ref_cast<game_Condition__ref>(t.read()->data[0]);
  node->evaluate();
  auto list = make<ovix_ObjectList>();
  node->collect(list);
  std::vector<game_Unit*> units;
  for (jint i = 0; i < list->size(); ++i) {
    units.push_back(static_cast<game_Unit*>(list->get(i).get()));
  }
  if (intValue) *intValue = node->intValue();
  if (boolValue) *boolValue = node->boolValue();
  return units;
}

jint aggregate(const AggregateConditionRecord& record, const UnitConditionRecord& child,
               jint before = 0) {
  AiTable t;
  t.unit(child);
  AggregateConditionRecord r = record;
  r.child = 0;
  t.aggregate(r);
  auto node = ref_cast<game_AggregateCondition__ref>(t.read()->data[1]);
  node->result = before;
  node->evaluate();
  return node->result;
}

const UnitConditionRecord kOwnUnits{.code = kAllUnitsConditionTypeId};
const UnitConditionRecord kOtherUnits{.code = kAllUnitsConditionTypeId, .relation = 1};

class BoardConditionTest : public BoardTest {};

TEST_F(BoardConditionTest, UnitNodesSelectByCodeRelationAndFilter) {
  game_Unit__ref second0 = put(0, 2, true);
  game_Unit__ref a = put(0, 1), b = put(0, 3), c = put(0, 2), d = put(0, 1);
  game_Unit__ref e = put(1, 2), f = put(1, 3);
  ASSERT_TRUE(a && b && c && d && e && f && second0);
  b->level = 2;
  b->damaged = true;
  c->level = 1;
  d->level = 3;
  f->level = 1;
  f->damaged = true;
  game_Unit* l0 = leader(0).get();
  game_Unit* l1 = leader(1).get();
  ASSERT_TRUE(l0 && l1);
  snapshot(0);

  using U = std::vector<game_Unit*>;
  const struct {
    const char* what;
    UnitConditionRecord record;
    U expected;
  } cases[] = {
      {"own leader", {.code = kLeaderConditionTypeId}, {l0}},
      {"other leader", {.code = kLeaderConditionTypeId, .relation = 1}, {l1}},
      {"leader, level bytes 0", {.code = kLeaderConditionTypeId, .minLevel = -1, .maxLevel = -1},
       {}},
      {"own second", {.code = kSecondConditionTypeId}, {second0.get()}},
      {"other second, none", {.code = kSecondConditionTypeId, .relation = 1}, {}},
      {"own first of type 1", {.code = kFirstOfType1TypeId}, {a.get()}},
      {"own first of type 1 at level 1 up", {.code = kFirstOfType1TypeId, .minLevel = 1},
       {d.get()}},
      {"other first of type 1, none", {.code = kFirstOfType1TypeId, .relation = 1}, {}},
      {"own first of type 3", {.code = kFirstOfType3TypeId}, {b.get()}},
      {"own undamaged of type 3, none", {.code = kFirstOfType3TypeId, .damaged = false}, {}},
      {"other first of type 3", {.code = kFirstOfType3TypeId, .relation = 1}, {f.get()}},
      {"own first of type 2", {.code = kFirstOfType2TypeId}, {c.get()}},
      {"own type 2 at level 0, none", {.code = kFirstOfType2TypeId, .maxLevel = 0}, {}},
      {"other first of type 2", {.code = kFirstOfType2TypeId, .relation = 1}, {e.get()}},
      // List order: row by row, a column for each type.
      {"own units in list order", kOwnUnits, {a.get(), c.get(), b.get(), d.get()}},
      {"own undamaged", {.code = kAllUnitsConditionTypeId, .damaged = false},
       {a.get(), c.get(), d.get()}},
      {"own at levels 1-2", {.code = kAllUnitsConditionTypeId, .minLevel = 1, .maxLevel = 2},
       {c.get(), b.get()}},
      {"other units", kOtherUnits, {e.get(), f.get()}},
      {"units, level bytes 0", {.code = kAllUnitsConditionTypeId, .minLevel = -1, .maxLevel = -1},
       {}},
  };
  for (const auto& c : cases) {
    jint value = -1;
    bool truth = false;
    const U found = selected(c.record, &value, &truth);
    EXPECT_EQ(found, c.expected) << c.what;
    EXPECT_EQ(value, static_cast<jint>(c.expected.size())) << c.what;
    EXPECT_EQ(truth, !c.expected.empty()) << c.what;
  }

  // Deciding for side 1 turns the relations round.
  snapshot(1);
  EXPECT_EQ(selected({.code = kFirstOfType1TypeId, .relation = 1}), U{a.get()});
  EXPECT_EQ(selected({.code = kLeaderConditionTypeId}), U{l1});
}

TEST_F(BoardConditionTest, TheSnapshotHoldsTheListOccupantsOfTheDecisionsStart) {
  game_Unit__ref second0 = put(0, 1, true);
  game_Unit__ref a = put(0, 3), b = put(0, 1);
  ASSERT_TRUE(a && b);
  snapshot(0);
  ASSERT_EQ(game_AiDecision::unitCountOf(0), 2) << "leader and second are not among them";
  EXPECT_EQ(game_AiDecision::unitCountOf(1), 0);
  // List order: the layout's positions run by row, one column per type.
  const game_LayoutPosition__array__ref& positions = battle->layouts->data[0]->positions;
  std::vector<java_lang_Object*> order;
  for (jint i = 0; i < positions->length; ++i) {
    if (positions->data[i]->occupant) order.push_back(positions->data[i]->occupant.get());
  }
  const java_lang_Object__array__ref units = game_AiDecision::unitsOf(0);
  EXPECT_EQ(order, (std::vector<java_lang_Object*>{units->data[0].get(), units->data[1].get()}));
  // A unit that leaves stays in the snapshot until the next decision; the leader and the
  // second are read as they stand.
  a->leave();
  second0->leave();
  EXPECT_EQ(game_AiDecision::unitCountOf(0), 2);
  EXPECT_FALSE(game_AiDecision::secondOf(0));
  snapshot(0);
  EXPECT_EQ(game_AiDecision::unitCountOf(0), 1);
  EXPECT_EQ(game_AiDecision::unitsOf(0)->data[0].get(), b.get());
  EXPECT_FALSE(game_AiDecision::unitsOf(0)->data[1]) << "the old entry is let go";
}

TEST_F(BoardConditionTest, AggregatesReduceTheSelectedUnits) {
  game_Unit__ref u = put(0, 1), v = put(0, 2);
  ASSERT_TRUE(u && v);
  setStats(u, 100, 1, 10);
  setStats(v, 60, 1, 0);
  u->hp = 50;
  v->hp = 30;
  u->level = 2;
  v->level = 0;
  v->baseLevel = 1;
  u->attackBonus = 5;
  v->attackBonus = 7;
  snapshot(0);

  const struct {
    int code;
    bool percent;
    int mode;
    jint result;
  } cases[] = {
      {kHitPointAggregateTypeId, true, 3, 50},  // 50/100 and 30/60
      {kHitPointAggregateTypeId, false, 0, 80},
      {kHitPointAggregateTypeId, false, 1, 30},
      {kHitPointAggregateTypeId, false, 2, 50},
      {kHitPointAggregateTypeId, false, 3, 40},
      {kLevelAggregateTypeId, false, 0, 4},      // levels 2 and 0, plus one each
      {kLevelAggregateTypeId, true, 0, 350},     // 3 x 100 / 1, 1 x 100 / 2
      {kAttackAggregateTypeId, false, 2, 15},    // 10 + 5, 0 + 7
      {kAttackAggregateTypeId, true, 0, 150},    // 15 x 100 / 10; a zero attack gives 0
      {kAttackAggregateTypeId, true, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(aggregate({.code = c.code, .percent = c.percent, .mode = c.mode}, kOwnUnits),
              c.result)
        << c.code << (c.percent ? " percent" : "") << " mode " << c.mode;
  }
  // An unknown mode keeps the result as it was.
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .mode = 4}, kOwnUnits, 1234), 1234);
  // A zero maximum gives 0 percent.
  setStats(u, 0);
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .percent = true, .mode = 2}, kOwnUnits),
            50);  // v's 30/60; u's 50/0 gives 0
  // A single node over the leader.
  leader(1)->hp = 33;
  setStats(leader(1), 300);
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .percent = true},
                      {.code = kLeaderConditionTypeId, .relation = 1}),
            11);
}

TEST_F(BoardConditionTest, NoUnitsGivesTheDefaultInAnyMode) {
  snapshot(0);
  for (int mode : {0, 1, 2, 3, 7}) {
    EXPECT_EQ(aggregate({.code = kLevelAggregateTypeId, .mode = mode}, kOtherUnits, 99), 0);
    EXPECT_EQ(aggregate({.code = kAttackAggregateTypeId, .defaultValue = -7, .percent = true,
                         .mode = mode},
                        kOtherUnits, 99),
              -7);
  }
}

TEST_F(BoardConditionTest, LargeStatsAreComputedIn64Bits) {
  // Upgraded stats and bonuses can carry a 32-bit product or sum past 2^31: the answer
  // is held at the largest value instead of wrapping round to a negative one.
  game_Unit__ref u = put(0, 1), v = put(0, 2);
  ASSERT_TRUE(u && v);
  setStats(u, 1, 1, 2000000000);
  setStats(v, 3, 1, 2000000000);
  u->hp = 2000000000;
  v->hp = 2000000000;
  u->attackBonus = 2000000000;
  snapshot(0);
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .mode = 0}, kOwnUnits), INT_MAX);
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .mode = 3}, kOwnUnits), 2000000000);
  EXPECT_EQ(aggregate({.code = kHitPointAggregateTypeId, .percent = true, .mode = 1}, kOwnUnits),
            INT_MAX);  // 2e9 x 100 / 3 and / 1
  EXPECT_EQ(aggregate({.code = kAttackAggregateTypeId, .mode = 2}, kOwnUnits), INT_MAX);
  EXPECT_EQ(aggregate({.code = kAttackAggregateTypeId, .percent = true, .mode = 2}, kOwnUnits),
            200);  // 4e9 x 100 / 2e9
}

}  // namespace
}  // namespace ovix_test
