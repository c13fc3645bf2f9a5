// One of the five item buttons of a side in the battle: the item's kind definition, its
// cost, whether it is unavailable, available or selected, and the icon it draws.
#pragma once

#include "engine/graphics/Animation.h"
#include "game/core/Forward.h"
#include "runtime/Object.h"

OVIX_REF_ARRAY(game_ItemSlot);
OVIX_REF_ARRAY(game_ItemSlot__array);

struct game_ItemSlot : java_lang_Object {
  OVIX_CLASS(game_ItemSlot, java_lang_Object)

  static constexpr jint kUnavailable = 0;
  static constexpr jint kAvailable = 1;
  static constexpr jint kSelected = 2;
  static constexpr jint kStates = 3;

  // The icon animation of each item kind 10-14.
  static void clinit();

  // Takes the definition's kind and cost, state 0, and the kind's icon animation; a kind
  // outside the items (or an icon the bank lacks) leaves no icon.
  void bind(const game_KindDef__ref& definition, jint side);
  // Quad side * 3 + state of frame 0 of the icon, at (x, y) through the shared
  // transform; nothing without an icon.
  void draw();

  game_KindDef__ref definition;
  jint index = 0;
  jint side = 0;
  jint kind = 0;
  jint cost = 0;
  jint state = kUnavailable;
  jint x = 0;
  jint y = 0;
  ovix_Animation__ref icon;

  static StaticRef<int__array__ref> kindIcons;
};
