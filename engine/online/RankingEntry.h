// One row of an online ranking list: the player's name, the place counted from 0 (-1
// when the reply gave none), the score, and whether the row is the player's own.
#pragma once

#include "engine/online/Forward.h"
#include "runtime/Object.h"

struct ovix_RankingEntry : java_lang_Object {
  OVIX_CLASS(ovix_RankingEntry, java_lang_Object)

  java_lang_String__ref name;
  jint rank = 0;
  jint value = 0;
  jbyte own = 0;
};

OVIX_REF_ARRAY(ovix_RankingEntry);
