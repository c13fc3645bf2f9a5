// One weighted rule of the computer player: while all its conditions hold, the weight
// of its kind code is raised by `weight` (lowered when negative).
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/ai/Forward.h"

OVIX_REF_ARRAY(game_Rule);

struct game_Rule : ovix_Loadable {
  OVIX_CLASS(game_Rule, ovix_Loadable)

  // `choice` s8, `weight` s8, an s16 count and that many condition references.
  // A choice outside the kind codes 1-9 (code 0 has no reel symbol to aim at), a
  // negative count or a reference to an object that is not a condition is refused with
  // IllegalArgumentException naming the field.
  void read(const ovix_DataReader__ref& reader) override;

  // Each condition in order is evaluated and read as a truth value; false at the first
  // false one, the rest unevaluated; true for none.
  bool allConditionsTrue();

  jint choice = 1;
  jint weight = 0;
  game_Condition__array__ref conditions;
};
