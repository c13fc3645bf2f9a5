// One upgrade step of a side: stat modifiers for kinds. A side at level L has the first
// L upgrades of the battle's list applied to its copies of the kinds.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

OVIX_REF_ARRAY(game_Upgrade);

struct game_Upgrade : ovix_Loadable {
  OVIX_CLASS(game_Upgrade, ovix_Loadable)

  // tag s8, title and description (translated), count s16 (negative:
  // IllegalArgumentException), then the modifiers' records in place.
  void read(const ovix_DataReader__ref& reader) override;

  // For each pair of copy and base kind: copyFrom, applyToStats, formatDescription.
  static void applyAll(const game_KindDef__array__ref& copies,
                       const game_KindDef__array__ref& bases,
                       const game_Upgrade__array__ref& upgrades, jint level);
  // Applies the modifiers of the first min(level, count) upgrades that target the copy's
  // kind to its stats in 16.16 (a leader first gains 10 hit points a level), writes them
  // back rounded by (v + 2048) >> 16 and sets upgradeMask to the upgrades that matched.
  static void applyToStats(const game_KindDef__ref& kind, const game_Upgrade__array__ref& upgrades,
                           jint level);
  // A symbol action of kind 4 shows its stat6 in place of the placeholder of its text.
  static void formatDescription(const game_KindDef__ref& kind);

  jint index = 0;
  jint tag = 0;
  java_lang_String__ref title;
  java_lang_String__ref description;
  game_StatModifier__array__ref modifiers;
};
