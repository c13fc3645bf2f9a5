// What the two devices of a network battle agree on before it starts: the battle
// generator's starting state, the level both sides play at and the battle level index.
#pragma once

#include "game/core/battle/Forward.h"

struct game_MatchSetup : java_lang_Object {
  OVIX_CLASS(game_MatchSetup, java_lang_Object)

  jlong seed = 0;
  jint level = 0;
  jint levelIndex = 0;
};
