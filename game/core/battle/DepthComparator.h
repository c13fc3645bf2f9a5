// Orders units by the draw layer of the board position they stand on, the front-most
// (highest layer) first; units on one layer compare equal.
#pragma once

#include "engine/core/Object.h"
#include "game/core/battle/Forward.h"

struct game_DepthComparator : ovix_Object {
  OVIX_CLASS(game_DepthComparator, ovix_Object)

  // b's position layer minus a's; a unit without a position (or anything that is not a
  // unit) stands on layer 0.
  jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) override;

  static jint layerOf(const java_lang_Object__ref& unit) noexcept;
};
