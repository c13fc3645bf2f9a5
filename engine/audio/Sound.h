// Sound effects: whole Ogg Vorbis files decoded once into OpenAL buffers on the loader
// thread, played on a fixed set of eight OpenAL sources owned by the static sound system.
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

// The sound system: eight sources and the sounds assigned to them. Main thread only,
// except that the loader thread fills buffers.
struct ovix_Audio : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Audio, java_lang_Object)

  static constexpr jint kSources = 8;
  static constexpr jint kAlPosition = 0x1004;
  static constexpr jint kAlLooping = 0x1007;
  static constexpr jint kAlBuffer = 0x1009;
  static constexpr jint kAlSourceState = 0x1010;
  static constexpr jint kAlPlaying = 0x1012;
  static constexpr jint kAlFormatMono16 = 0x1101;
  static constexpr jint kAlFormatStereo16 = 0x1103;

  // Once the OpenAL context is current: drops the current music, makes the sources and
  // the loader (the loader thread of an earlier call is kept).
  static void init();
  // Once per frame: frees the sources whose sounds have finished.
  static void update();
  static void enqueueLoad(const ovix_Sound__ref& sound);
  static void playSound(const ovix_Sound__ref& sound, jint panPercent);
  static void stopSound(const ovix_Sound__ref& sound);

  static StaticRef<int__array__ref> sources;
  static StaticRef<ovix_Sound__array__ref> playing;
  static jint busyMask;
  static StaticRef<ovix_SoundLoader__ref> loader;
};
