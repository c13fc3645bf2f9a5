// A sound effect: a whole Ogg Vorbis file decoded once into an OpenAL buffer on the loader
// thread, played on one of the eight sources of the sound system (Audio.h).
#pragma once

#include <atomic>

#include "engine/audio/AudioClip.h"

OVIX_REF_ARRAY(ovix_Sound);

struct ovix_Sound : ovix_AudioClip {
  OVIX_CLASS(ovix_Sound, ovix_AudioClip)
  using ovix_AudioClip::play;

  // Queues the sound for decoding at once.
  explicit ovix_Sound(const java_lang_String__ref& fileName);

  void play() override;
  void play(jint panPercent) override;
  void stop() override;

  jint getBuffer() const noexcept { return alBuffer.load(std::memory_order_acquire); }

  java_lang_String__ref fileName;
  // Written once by the loader thread; the main thread sees 0 or the finished name.
  std::atomic<jint> alBuffer{0};
  jint sourceIndex = -1;
  // No buffer could be made for the decoded samples: decode again at the next play.
  bool reloadWanted = false;
};
