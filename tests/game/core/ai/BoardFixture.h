// A quick battle on the demo's first level with units from the demo's templates placed on
// the board: what the computer player's conditions and item rule look at. A unit's
// fields (level, hit points, flags, stats) are then set by the test.
#pragma once

#include <initializer_list>

#include "engine/core/ArrayUtil.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {

class BoardTest : public BattleTest {
 protected:
  void SetUp() override;

 public:
  // A new quick battle on the same screen; its set-up places both leaders.
  void startBoard();
  // The demo's unit template of the side and type (the first), or null.
  game_Unit__ref templateOf(jint side, jint type) const;
  // A copy of the demo's template of that side and type, added to the battle and
  // standing on the side's first free list position of its type (or on the second
  // position), at full health of its level-0 stats; null without a template.
  game_Unit__ref put(jint side, jint type, bool second = false);
  // The side's leader.
  game_Unit__ref leader(jint side) const;
  // Fresh stats for the unit: maximum hit points, shots and attack.
  static void setStats(const game_Unit__ref& unit, jint maxHp, jint shots = 1, jint attack = 0);
  // Both sides snapshotted for `deciding`.
  static void snapshot(jint deciding);
  // The side's item prices: summon, double shot, heal, strike.
  void setPrices(jint side, std::initializer_list<jint> prices);
};

}  // namespace ovix_test
