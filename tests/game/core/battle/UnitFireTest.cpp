// The units' fire that resolves a turn on the demo's level 0: when nobody fires, which
// units hold fire, the timing of a double volley, the targets a volley chooses, blocked
// shots, shots at special units landing first, and what deaths cost: the strike after a
// leader's death, and a fifth of a dead unit's maximum from its living leader.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "tests/game/core/battle/TurnBoardFixture.h"

namespace ovix_test {
namespace {

class UnitFireTest : public TurnBoardTest {
 protected:
  // A turn after the first change of side, on reels that are not all equal.
  void readyToFire() {
    battle->turnCount = 1;
    battle->repeatTurns = 0;
    setReels(6, 7, 8);
  }

  // A unit of the prototype raised to the level (its statistics follow).
  game_Unit__ref placeAtLevel(jint side, jint entry, jint level) {
    game_Unit__ref u = place(side, entry);
    u->baseLevel = level;
    u->updateLevel(false);
    return u;
  }

  std::vector<game_Projectile__ref> shotsFrom(const game_Unit__ref& shooter) const {
    std::vector<game_Projectile__ref> out;
    for (const auto& s : shotsInFlight()) {
      if (s->shooter == shooter) out.push_back(s);
    }
    return out;
  }
};

TEST_F(UnitFireTest, NobodyFiresOnTheOpeningTurnItsRepeatsOrAfterThreeEqualSymbols) {
  struct Case {
    jint turnCount, repeatTurns;
    jint reels[3];
    bool fires;
  };
  const Case cases[] = {
      {0, 0, {6, 7, 8}, false},
      {2, 2, {6, 7, 8}, false},
      {1, 0, {6, 7, 8}, true},
      {5, 1, {4, 4, 4}, false},
  };
  for (const Case& c : cases) {
    restart();
    place(0, kSide0Types[0]);
    place(1, kSide1Types[0]);
    battle->turnCount = c.turnCount;
    battle->repeatTurns = c.repeatTurns;
    setReels(c.reels[0], c.reels[1], c.reels[2]);
    battle->resolveTurn();
    EXPECT_EQ(battle->state, 11);
    EXPECT_EQ(!shotsInFlight().empty(), c.fires) << c.turnCount << " " << c.repeatTurns;
    if (!c.fires) {
      EXPECT_EQ(battle->delay, 0);
    }
  }
}

TEST_F(UnitFireTest, DamagedUnitsAndUnitsWithoutAttackHoldFire) {
  readyToFire();
  place(0, kSide0Types[0])->setDamaged();
  game_Unit__ref weak = place(0, kSide0Types[1]);
  weak->attackBonus = -weak->stats->stat2;
  battle->resolveTurn();
  EXPECT_TRUE(shotsInFlight().empty());
  EXPECT_EQ(battle->projectileCount, 0);
  EXPECT_EQ(battle->delay, 20);
  EXPECT_EQ(battle->state, 11);
}

TEST_F(UnitFireTest, ADoubleShotOfTwoShotsLeavesEveryTwentyFrames) {
  readyToFire();
  game_Unit__ref gunner = placeAtLevel(0, kSide0Types[0], 2);
  ASSERT_EQ(gunner->stats->stat1, 2);
  battle->doubleShot = 1;
  battle->resolveTurn();
  const auto shots = shotsFrom(gunner);
  ASSERT_EQ(shots.size(), 4u);
  for (jint k = 0; k < 4; ++k) {
    EXPECT_EQ(shots[k]->delay, 20 * k);
    EXPECT_EQ(shots[k]->shotIndex, k);
  }
  EXPECT_EQ(battle->delay, shots[3]->totalTime() + 20);
}

TEST_F(UnitFireTest, OnceEveryOpposingUnitIsDoomedTheShotsGoToTheLeader) {
  readyToFire();
  game_Unit__ref gunner = placeAtLevel(0, kSide0Types[0], 2);
  game_Unit__ref frail = place(1, kSide1Types[0]);
  frail->hp = 1;
  battle->resolveTurn();
  const auto shots = shotsFrom(gunner);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->target, frail);
  EXPECT_EQ(shots[1]->target, leader(1));
  EXPECT_TRUE(frail->doomed);
  EXPECT_EQ(frail->pendingDamage, gunner->stats->stat2);
}

TEST_F(UnitFireTest, ABlockedFirstShotLeavesTheUnitsLaterShotsHarmless) {
  readyToFire();
  game_Unit__ref gunner = placeAtLevel(0, kSide0Types[0], 2);
  ASSERT_TRUE(gunner->weapon);
  // Only a flying shot can be blocked.
  const jint speed = gunner->weapon->speed;
  gunner->weapon->speed = 8 << 16;
  game_Unit__ref archer = place(1, kSide1Types[1]);
  ASSERT_EQ(archer->type, 2);
  alwaysFire(1, 2);
  battle->resolveTurn();
  gunner->weapon->speed = speed;
  const auto shots = shotsFrom(gunner);
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& s : shots) {
    EXPECT_EQ(s->damage, 0);
    EXPECT_EQ(s->target, archer);
  }
  EXPECT_EQ(archer->pendingDamage, 0);
}

TEST_F(UnitFireTest, TheMostDangerousTargetComesFirstEvenBeyondThirtyTwoBits) {
  readyToFire();
  game_Unit__ref gunner = place(0, kSide0Types[0]);
  game_Unit__ref calm = place(1, kSide1Types[2]);
  game_Unit__ref wild = place(1, kSide1Types[0]);
  // shots x attack x maximum / hp well beyond the int range: still the first target.
  wild->attackBonus = 2000000000;
  wild->hp = 1;
  battle->resolveTurn();
  const auto shots = shotsFrom(gunner);
  ASSERT_EQ(shots.size(), 1u);
  // Wrapped in 32 bits the key would turn positive and put the calm unit first.
  EXPECT_EQ(shots[0]->target, wild);
  EXPECT_NE(shots[0]->target, calm);
}

TEST_F(UnitFireTest, ShotsAtSpecialUnitsLandBeforeEveryOtherShot) {
  readyToFire();
  // Side 1 fields its second (a special unit) and a soldier; side 0 two gunners.
  battle->sideToMove = 1;
  battle->currentSide = battle->sides->data[1];
  ASSERT_TRUE(battle->performSymbol(2, 0));
  settle();
  game_Unit__ref special = second(1);
  ASSERT_TRUE(special);
  ASSERT_EQ(special->type, game_Unit::kSpecial);
  place(1, kSide1Types[0]);
  battle->sideToMove = 0;
  battle->currentSide = battle->sides->data[0];
  placeAtLevel(0, kSide0Types[0], 3);
  placeAtLevel(0, kSide0Types[1], 3);
  battle->resolveTurn();
  jint first = 0;
  for (const auto& s : shotsInFlight()) {
    if (s->target == special) first = std::max(first, s->totalTime());
  }
  ASSERT_GT(first, 0);
  jint last = 0;
  for (const auto& s : shotsInFlight()) {
    if (s->target != special) {
      EXPECT_GE(s->delay, first);
    }
    last = std::max(last, s->totalTime());
  }
  EXPECT_EQ(battle->delay, last + 20);
}

TEST_F(UnitFireTest, AKilledUnitCostsItsLivingLeaderAFifthOfItsMaximum) {
  game_Unit__ref archer = place(1, kSide1Types[1]);
  const jint before = leader(1)->hp;
  EXPECT_TRUE(archer->takeDamage(100000));
  EXPECT_EQ(leader(1)->hp, before - archer->maxHp() / 5);
}

TEST_F(UnitFireTest, TheStrikeAfterALeadersDeathKillsItsUnitsWithoutHarmingTheDeadLeader) {
  game_Unit__ref cheering = place(0, kSide0Types[0]);
  std::vector<game_Unit__ref> doomed{place(1, kSide1Types[0]), place(1, kSide1Types[0])};
  battle->state = 7;
  leader(1)->takeDamage(100000);
  EXPECT_EQ(battle->state, 13);
  EXPECT_NE(battle->strikeEffect->drawId, 0);
  EXPECT_EQ(cheering->state, game_Unit::kAttacking);
  // The strike lands and leaves within a few seconds.
  for (int frame = 0; frame < 600 && battle->strikeEffect->drawId != 0; ++frame) updateObjects(1);
  EXPECT_EQ(battle->strikeEffect->drawId, 0);
  for (const auto& u : doomed) EXPECT_EQ(u->hp, 0);
  EXPECT_TRUE(unitsOf(1).empty());
  EXPECT_EQ(leader(1), nullptr);
  EXPECT_EQ(battle->winner(), 0);
}

TEST_F(UnitFireTest, UnitsCompareBySortKeyAndOtherObjectsByTheDefault) {
  game_Unit__ref a = place(0, kSide0Types[0]);
  game_Unit__ref b = place(0, kSide0Types[1]);
  a->sortKey = INT_MIN;
  b->sortKey = INT_MAX;
  EXPECT_LT(battle->compare(a, b), 0);
  EXPECT_GT(battle->compare(b, a), 0);
  b->sortKey = INT_MIN;
  EXPECT_EQ(battle->compare(a, b), 0);
  // The screen's own equality goes through the same slot.
  EXPECT_TRUE(battle->equals(battle));
  EXPECT_FALSE(battle->equals(a));
}

TEST_F(UnitFireTest, TheEndOfATurnClearsPendingDamageAndBonusesUnlessTheSideMovesAgain) {
  game_Unit__ref own = place(0, kSide0Types[0]);
  game_Unit__ref theirs = place(1, kSide1Types[0]);
  for (bool again : {true, false}) {
    own->pendingDamage = theirs->pendingDamage = 5;
    own->attackBonus = theirs->attackBonus = 3;
    battle->doubleShot = 1;
    battle->endTurnReset(again);
    EXPECT_EQ(own->pendingDamage, 0);
    EXPECT_EQ(theirs->pendingDamage, 0);
    EXPECT_EQ(own->attackBonus, again ? 3 : 0);
    EXPECT_EQ(theirs->attackBonus, again ? 3 : 0);
    EXPECT_EQ(battle->doubleShot, again ? 1 : 0);
  }
}

}  // namespace
}  // namespace ovix_test
