// The sound system: the eight OpenAL sources, the sounds playing on them and the sound
// loader. Main thread only, except that the loader thread fills buffers.
#pragma once

#include "engine/audio/Sound.h"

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

  // Once the OpenAL context is current: drops the current music, silences the sources of
  // an earlier call and drops what it left queued for loading, makes the sources and the
  // loader (the loader thread of an earlier call is kept, and serves again).
  static void init();
  // Before the OpenAL device closes: the loader stops loading (see ovix_SoundLoader::stop)
  // and the sources fall silent and are let go.
  static void shutdown();
  // Once per frame: frees the sources whose sounds have finished.
  static void update();
  static void enqueueLoad(const ovix_Sound__ref& sound);
  static void playSound(const ovix_Sound__ref& sound, jint panPercent);
  static void stopSound(const ovix_Sound__ref& sound);

  static StaticRef<int__array__ref> sources;
  static StaticRef<ovix_Sound__array__ref> playing;
  static jint busyMask;
  static StaticRef<ovix_SoundLoader__ref> loader;

 private:
  // Every source stopped and emptied, its sound told it has none, and the sources let go.
  static void releaseSources();
};
