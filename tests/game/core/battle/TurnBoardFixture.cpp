/*
 * Drives the battle screen by hand for turn tests. restart makes both sides local, starts the
 * board, seeds the battle generator and waits out arrivals, and place summons through the battle
 * and waits again. settle and updateObjects advance only the battle's entities, never the turn, so
 * a test can call each turn step itself. The other helpers write straight into battle state (reel
 * strips, a side's skill timers) or read it back (projectiles among the entities, occupants of
 * layout positions).
 */
#include "tests/game/core/battle/TurnBoardFixture.h"

#include "engine/core/ArrayUtil.h"
#include "engine/core/HandleTable.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"

namespace ovix_test {

void TurnBoardTest::SetUp() {
  // The board's own start would only be repeated by restart.
  BattleTest::SetUp();
  restart();
}

void TurnBoardTest::restart(jlong seed) {
  // Both side records are cleared before startBoard, so the board starts with no computer or
  // remote side driving a turn.
  for (jint s = 0; s < 2; ++s) {
    battle->sides->data[s]->computer = false;
    battle->sides->data[s]->remote = false;
  }
  startBoard();
  // The seed is written after startBoard, so it governs what happens from the fresh board on.
  game_BattleScreen::randomSeed = seed;
  settle();
}

game_Unit__ref TurnBoardTest::place(jint side, jint entry) {
  game_Unit__ref unit = battle->summonUnit(entry, side);
  // The check is non-fatal: with no room the null unit is still returned and the board is still
  // settled.
  EXPECT_TRUE(unit) << "room for entry " << entry << " on side " << side;
  settle();
  return unit;
}

void TurnBoardTest::settle() {
  // Each frame checks every list unit, leader and second of both sides. The first frame with all
  // of them idle ends the wait, before any update if nothing is arriving.
  for (int frame = 0; frame < 60; ++frame) {
    bool moving = false;
    for (jint s = 0; s < 2; ++s) {
      for (const game_Unit__ref& u : unitsOf(s)) moving |= !u->isIdle();
      if (game_Unit__ref l = leader(s)) moving |= !l->isIdle();
      if (game_Unit__ref l = second(s)) moving |= !l->isIdle();
    }
    if (!moving) return;
    updateObjects(1);
  }
  ADD_FAILURE() << "units still arriving after 60 frames";
}

void TurnBoardTest::updateObjects(int n) {
  for (int i = 0; i < n; ++i) {
    // The counter moves before the update, so each update runs under a new frame number.
    ++game_BattleScreen::frameCounter;
    battle->updateEntities();
  }
}

void TurnBoardTest::setReels(jint a, jint b, jint c) {
  const jint symbols[] = {a, b, c};
  for (jint i = 0; i < 3; ++i) {
    game_Reel& reel = *battle->slotMachine->reel(i);
    // Only strip slot 0 is overwritten; with position and speed at 0 the reel stays on that slot.
    reel.strip->data[0] = symbols[i];
    reel.position = 0;
    reel.speed = 0;
  }
}

game_Unit__ref TurnBoardTest::second(jint side) const {
  return game_BattleLayout::second(battle->layouts->data[side]);
}

std::vector<game_Projectile__ref> TurnBoardTest::shotsInFlight() const {
  std::vector<game_Projectile__ref> shots;
  const jint n = battle->entities->size();
  // The entity list is copied into an array first, and the result keeps the list's order.
  auto all = newObjectArray(n);
  battle->entities->toArray(all, 0, n);
  for (jint i = 0; i < n; ++i) {
    if (isInstanceOf<game_Projectile>(all->data[i])) {
      shots.push_back(ref_cast<game_Projectile__ref>(all->data[i]));
    }
  }
  return shots;
}

std::vector<game_Unit__ref> TurnBoardTest::unitsOf(jint side) const {
  std::vector<game_Unit__ref> units;
  const game_LayoutPosition__array__ref& list = battle->layouts->data[side]->positions;
  for (jint i = 0; i < list->length; ++i) {
    if (list->data[i]->occupant) units.push_back(list->data[i]->occupant);
  }
  return units;
}

void TurnBoardTest::alwaysFire(jint side, jint skill) {
  const game_Player__ref& record = battle->sides->data[side];
  record->skillPeriods->data[skill] = 0x10000;
  record->skillTimers->data[skill] = 0;
}

}  // namespace ovix_test
