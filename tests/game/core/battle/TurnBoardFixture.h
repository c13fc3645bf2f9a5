// The computer player's board (a quick battle on the demo's level 0) for the turn's own
// steps: people on both sides, units summoned from the demo's prototypes as the battle
// makes them, reels set directly, and the shots in flight read back. The turn's steps are
// called by hand, so that a test sees each one.
#pragma once

#include <vector>

#include "game/core/battle/Projectile.h"
#include "game/core/battle/Unit.h"
#include "tests/game/core/ai/BoardFixture.h"

namespace ovix_test {

class TurnBoardTest : public BoardTest {
 public:
  // Object-table entries of the demo's unit prototypes: the three ranked types of each
  // side and the second unit.
  static constexpr jint kSide0Types[] = {83, 84, 85};
  static constexpr jint kSide1Types[] = {90, 91, 92};
  static constexpr jint kSecondUnit = 73;

 protected:
  void SetUp() override;

  // The battle started again: empty boards but for the leaders, side 0 to move, the
  // battle generator seeded with `seed`.
  void restart(jlong seed = 1);
  // A unit of the prototype on the side's first free position of its type, arrived.
  game_Unit__ref place(jint side, jint entry);
  // Battle objects (not the turn) updated until no unit is arriving or leaving; bounded.
  void settle();
  // Each reel rests on the symbol.
  void setReels(jint a, jint b, jint c);
  game_Unit__ref second(jint side) const;
  // The projectiles in the battle, oldest first.
  std::vector<game_Projectile__ref> shotsInFlight() const;
  // The units at the side's list positions, in list order.
  std::vector<game_Unit__ref> unitsOf(jint side) const;
  // Skill i of the side fires at every tick.
  void alwaysFire(jint side, jint skill);
  // The battle's objects updated n times, the turn not stepped.
  void updateObjects(int n);
};

}  // namespace ovix_test
