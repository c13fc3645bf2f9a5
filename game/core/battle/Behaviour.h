// The base of every object that lives in a battle and takes part in its frame loop:
// the six operations the battle calls while the object is in it (all empty here), and
// the fields the battle's entity table and the collision grid keep in the object.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/battle/Forward.h"

OVIX_REF_ARRAY(game_Behaviour);

struct game_Behaviour : ovix_Loadable {
  OVIX_CLASS(game_Behaviour, ovix_Loadable)

  // The event a collision fires on the object; the argument is the other object.
  static constexpr jint kCollisionEvent = 3;

  // Once when the battle registers the object, before onAdded.
  virtual void start() {}
  // Once when the battle removes the object.
  virtual void stop() {}
  // Once per battle frame while the object is in the battle.
  virtual void update() {}
  // Once per painted frame; hands the object's widgets to the draw layers.
  virtual void draw() {}
  // The logical screen size changed while the object is in the battle.
  virtual void sizeChanged(jint /*oldWidth*/, jint /*oldHeight*/, jint /*newWidth*/,
                           jint /*newHeight*/) {}
  // Once when the battle registers the object, after start and before the
  // collision grid takes it; where the collision box is filled.
  virtual void onAdded() {}

  bool isAdded() const noexcept { return drawId != 0; }
  // The base part of every member's initFrom: the type id, the collision flag and bits
  // from the template; no handle, no grid slot, an empty box and no listeners. The grid
  // level and pair mark are left as they are.
  void copyFrom(const game_Behaviour& t);
  // A coordinate of the old screen size on the new one (64-bit product, integer
  // division); a zero old size gives 0. What sizeChanged does to positions.
  static jint rescaleCoordinate(jint v, jint oldSize, jint newSize) noexcept {
    return oldSize == 0 ? 0 : static_cast<jint>(int64_t{v} * newSize / oldSize);
  }

  // The factory's type id for classes made under several ids; 0 for the rest.
  uint8_t typeId = 0;
  // 0: the collision grid never stores the object.
  uint8_t collidable = 0;
  // Collision box in whole screen pixels.
  jint minX = 0;
  jint minY = 0;
  jint maxX = 0;
  jint maxY = 0;
  // Bits 16-31: the categories the object belongs to; bits 0-15: those it reacts to.
  jint collisionBits = 0;
  // The level (5 to 8) of the collision grid the object was stored at.
  jint gridLevel = 0;
  // The handle in the battle's entity table (from 2); 0 while outside the battle.
  jint drawId = 0;
  // The object's index in its grid level's array; -1 when the grid did not store it.
  jint gridSlot = 0;
  // The draw id of the object last paired with this one in the current collision walk.
  jint pairMark = 0;
};
