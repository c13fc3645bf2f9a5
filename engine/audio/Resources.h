// Images, sounds and music loaded by their index in the master data file's name table. Each
// call makes a new object; nothing is cached. Main thread only.
#pragma once

#include "engine/audio/Forward.h"
#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Resources : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Resources, java_lang_Object)

  // A looping music track; null when no music service is installed.
  static ovix_AudioClip__ref loadMusic(jint index);
  // A one-shot sound effect, queued for decoding at once; null when no sound service is
  // installed.
  static ovix_AudioClip__ref loadSound(jint index);
  // An image decoded from the named file into a texture; null when it cannot be read,
  // which ends the run as failed (ovix_System::reportFailure) with the file's problem.
  static ovix_Image__ref loadImage(jint index);
};
