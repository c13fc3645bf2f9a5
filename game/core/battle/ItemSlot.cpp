/*
 * Binds an item button to its kind definition and draws its icon. bind resets the state to
 * unavailable and finds the icon through kindIcons, which clinit must fill first. draw chooses a
 * quad by side and state.
 */
#include "game/core/battle/ItemSlot.h"

#include "engine/graphics/AffineFP.h"
#include "game/core/Util.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Tables.h"
#include "runtime/Arith.h"

StaticRef<int__array__ref> game_ItemSlot::kindIcons;

void game_ItemSlot::clinit() { kindIcons = game_tables::ints({0, 1, 4, 5, 3}); }

void game_ItemSlot::bind(const game_KindDef__ref& item, jint forSide) {
  definition = item;
  side = forSide;
  kind = item->kind;
  cost = item->stat0;
  state = kUnavailable;
  icon = nullptr;
  // The offset from the first item kind indexes kindIcons. Example: kFirstItem + 2 picks animation
  // 4.
  const jint slot = kind - game_KindDef::kFirstItem;
  if (slot < 0 || slot >= kindIcons->length) return;
  const jint id = kindIcons->data[slot];
  if (id < ovix_Animation::getCount()) icon = ovix_Animation::get(id);
}

void game_ItemSlot::draw() {
  if (!icon) return;
  const ovix_AffineFP__ref& t = game_Util::sharedTransformA;
  t->setIdentity();
  t->setTranslation(arith::shl(x, 16), arith::shl(y, 16));
  // Example: side 1 in state kSelected draws quad 1 * 3 + 2 = 5.
  icon->drawPart(0, side * kStates + state, t);
}
