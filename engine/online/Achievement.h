// One achievement of the Game Center catalogue: the small id the game data names it by,
// the platform's identifier, the progress that completes it, and the best percent
// reported in this run (every run starts again from 0).
#pragma once

#include "engine/core/Object.h"
#include "engine/online/Forward.h"

struct ovix_Achievement : ovix_Object {
  OVIX_CLASS(ovix_Achievement, ovix_Object)

  // The id (s8), the platform identifier, a second text (kept, unused here) and the
  // target (s32).
  void read(const ovix_DataReader__ref& reader);

  jint id = 0;
  java_lang_String__ref identifier;
  java_lang_String__ref text;
  jint target = 0;
  jint bestPercent = 0;
};

OVIX_REF_ARRAY(ovix_Achievement);
