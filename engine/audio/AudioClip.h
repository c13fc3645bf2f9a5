// The clip interface shared by sound effects and music, so that callers start and stop
// both alike.
#pragma once

#include "engine/audio/Forward.h"
#include "engine/core/EventSource.h"

struct ovix_AudioClip : ovix_EventSource {
  OVIX_CLASS(ovix_AudioClip, ovix_EventSource)

  virtual void play() = 0;
  // Pan -100 (left) to 100 (right); clips without pan ignore it.
  virtual void play(jint panPercent);
  virtual void stop() = 0;

  // Read the next time the clip starts.
  void setLooping(bool on) { looping = on; }

  bool looping = false;
};
