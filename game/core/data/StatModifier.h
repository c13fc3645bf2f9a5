// One change of one stat of one kind, inside an upgrade: set, add or multiply by a 16.16
// value.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

OVIX_REF_ARRAY(game_StatModifier);

struct game_StatModifier : ovix_Loadable {
  OVIX_CLASS(game_StatModifier, ovix_Loadable)

  static constexpr jint kSet = 0;
  static constexpr jint kAdd = 1;
  static constexpr jint kMultiply = 2;
  // Stat indices 0-5 stand for stat0, stat2, stat3, stat7, stat4, stat6 of a kind.
  static constexpr jint kStats = 6;

  // targetKind s8, stat s8, mode s8, value s32.
  void read(const ovix_DataReader__ref& reader) override;

  // The new 16.16 value of a stat that holds `current`; an unknown mode keeps it.
  jint apply(jint current) const;

  jint targetKind = 0;
  jint stat = 0;
  jint mode = 0;
  jint value = 0;
};
