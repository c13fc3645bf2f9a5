// One leaderboard of the Game Center catalogue: the small id the game data names it by,
// the platform's identifier, and the best score reported in this run.
#pragma once

#include "engine/core/Object.h"
#include "engine/online/Forward.h"

struct ovix_Leaderboard : ovix_Object {
  OVIX_CLASS(ovix_Leaderboard, ovix_Object)

  // The id (s8), the platform identifier and a second text (kept, unused here).
  void read(const ovix_DataReader__ref& reader);

  jint id = 0;
  java_lang_String__ref identifier;
  java_lang_String__ref text;
  jlong bestScore = 0;
};

OVIX_REF_ARRAY(ovix_Leaderboard);
