/*
 * Ranks units by the layer of their board position, higher layers first.
 */
#include "game/core/battle/DepthComparator.h"

#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/Unit.h"

jint game_DepthComparator::layerOf(const java_lang_Object__ref& unit) noexcept {
  if (!isInstanceOf<game_Unit>(unit)) return 0;
  const game_LayoutPosition__ref& at = static_cast<game_Unit*>(unit.get())->position;
  return at ? at->layer : 0;
}

jint game_DepthComparator::compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  // Layers subtract directly: b on layer 3 and a on layer 1 give 2, placing a after b.
  return layerOf(b) - layerOf(a);
}
