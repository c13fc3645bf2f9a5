// A music track played by the platform's music player rather than by OpenAL: one track
// current at a time, looped for ever or played once with event 1 at its end. Main thread
// only.
#pragma once

#include "engine/audio/AudioClip.h"

struct ovix_Music : ovix_AudioClip {
  OVIX_CLASS(ovix_Music, ovix_AudioClip)
  using ovix_AudioClip::play;

  static constexpr jint kEventFinished = 1;

  // Prepares the player; a file that cannot be opened leaves the music without one.
  explicit ovix_Music(const java_lang_String__ref& fileName);
  // Frees the player (the current music is held counted, so it is never the one dying).
  ~ovix_Music() override;

  void play() override;
  void stop() override;

  jint player = 0;  // the platform player's handle; 0 for none
  java_lang_String__ref fileName;
};
