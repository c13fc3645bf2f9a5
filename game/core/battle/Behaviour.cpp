/*
 * Copies a template's base fields; zeroing drawId makes the copy report not added.
 */
#include "game/core/battle/Behaviour.h"

void game_Behaviour::copyFrom(const game_Behaviour& t) {
  typeId = t.typeId;
  collidable = t.collidable;
  collisionBits = t.collisionBits;
  drawId = 0;
  gridSlot = 0;
  minX = minY = maxX = maxY = 0;
  removeAllListeners();
}
