/*
 * Seats units on the quick battle's board for the AI tests. put clones the first unit template in
 * the global object table with a matching side and type, adds the clone to the battle, and places
 * it on that side's layout: in a free position for its type, or in the second's position. setStats
 * replaces a unit's stats with a new record. snapshot sets the deciding side and refreshes the
 * decision's per-side unit lists, so it must follow any placement before conditions read those
 * lists. setPrices writes item prices for consecutive item kinds.
 */
#include "tests/game/core/ai/BoardFixture.h"

#include "engine/core/Loadable.h"
#include "game/core/battle/BattleLayout.h"

namespace ovix_test {

void BoardTest::SetUp() {
  BattleTest::SetUp();
  startBoard();
}

void BoardTest::startBoard() {
  startBattle(game_BattleScreen::kQuickBattle);
  for (jint side = 0; side < 2; ++side) EXPECT_TRUE(leader(side)) << "the set-up's leader";
}

game_Unit__ref BoardTest::templateOf(jint side, jint type) const {
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  for (jint e = 0; e < table->length; ++e) {
    if (!isInstanceOf<game_Unit>(table->data[e])) continue;
    auto candidate = ref_cast<game_Unit__ref>(table->data[e]);
    // The first match in table order wins.
    if (candidate->side == side && candidate->type == type) return candidate;
  }
  ADD_FAILURE() << "the demo has no unit template of side " << side << ", type " << type;
  return nullptr;
}

game_Unit__ref BoardTest::put(jint side, jint type, bool second) {
  const game_Unit__ref source = templateOf(side, type);
  // The failure is already recorded; the null result lets callers' ASSERT_TRUE stop the test.
  if (!source) return nullptr;
  auto unit = ref_cast<game_Unit__ref>(source->clone());
  battle->addEntity(unit);
  const game_BattleLayout__ref& layout = battle->layouts->data[side];
  game_LayoutPosition__ref at = second ? game_BattleLayout::secondPosition(layout)
                                       : game_BattleLayout::freePosition(layout, type);
  EXPECT_TRUE(at) << "room for type " << type;
  // Side 0 faces 1 and side 1 faces -1. With no position found, the unit stays added to the battle
  // but is not placed.
  if (at) unit->placeAt(at, side == 0 ? 1 : -1);
  return unit;
}

game_Unit__ref BoardTest::leader(jint side) const {
  return game_BattleLayout::leader(battle->layouts->data[side]);
}

void BoardTest::setStats(const game_Unit__ref& unit, jint maxHp, jint shots, jint attack) {
  auto stats = make<game_KindDef>();
  stats->kind = unit->type;
  // stat0, stat1 and stat2 carry maximum hit points, shots and attack, in that order.
  stats->stat0 = maxHp;
  stats->stat1 = shots;
  stats->stat2 = attack;
  unit->stats = stats;
}

void BoardTest::snapshot(jint deciding) {
  game_AiDecision::deciding = deciding;
  game_AiDecision::refreshSides();
}

void BoardTest::setPrices(jint side, std::initializer_list<jint> prices) {
  jint k = game_AiDecision::kSummon;
  // Kinds run upward from kSummon. For example, {2, 0, 0, 10} prices the summon at 2 and the
  // fourth kind at 10.
  for (jint price : prices) battle->sideItem(side, k++, 0)->stat0 = price;
}

}  // namespace ovix_test
