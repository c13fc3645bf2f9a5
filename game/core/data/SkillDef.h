// One of the ten skills: its texts, its tier colour and its trigger rate in percent at
// each skill level. Read definitions register themselves by skill index.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

OVIX_REF_ARRAY(game_SkillDef);

struct game_SkillDef : ovix_Loadable {
  OVIX_CLASS(game_SkillDef, ovix_Loadable)

  static constexpr jint kSkills = 10;

  // index (0-9, else IllegalArgumentException), three texts, the rate bytes; then the
  // colour of the index's tier, and the definition replaces any earlier one of its index
  // in the registry.
  void read(const ovix_DataReader__ref& reader) override;

  // The rate at a skill level; 0 (never fires) for a level without a rate byte, since
  // levels come from saves and peers.
  jint rateAt(jint level) const;

  // The registered definition of skill i; null for an index outside 0-9 or one that no
  // definition was read for.
  static game_SkillDef__ref get(jint i);

  jint index = 0;
  jint colour = 0;
  java_lang_String__ref text1;
  java_lang_String__ref text2;
  java_lang_String__ref text3;
  byte__array__ref rates;

  static StaticRef<game_SkillDef__array__ref> registry;
};
