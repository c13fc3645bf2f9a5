/*
 * Drives the eight OpenAL sources for sound effects: init makes them and the loader, playSound
 * claims the lowest free source, update frees finished ones, and stopSound and releaseSources give
 * sources back. busyMask, playing and each sound's sourceIndex move together: bit i set means slot
 * i holds a sound whose sourceIndex is i, and -1 means no source.
 */
#include "engine/audio/Audio.h"

#include <bit>
#include <cmath>

#include "engine/audio/ALNatives.h"
#include "engine/audio/AudioNatives.h"
#include "engine/audio/SoundLoader.h"

StaticRef<int__array__ref> ovix_Audio::sources;
StaticRef<ovix_Sound__array__ref> ovix_Audio::playing;
jint ovix_Audio::busyMask = 0;
StaticRef<ovix_SoundLoader__ref> ovix_Audio::loader;

void ovix_Audio::init() {
  nativeMusicClear();
  // A device kept open across two starts (two hosts in one process) would go on playing
  // what the first start's sources played, a looping sound for ever.
  releaseSources();
  sources = newIntArray(kSources);
  nativeAlGenSources(kSources, sources);
  playing = make<ovix_Sound__array>(kSources);
  busyMask = 0;
  // What an earlier start queued was for its device: dropped, each sound loads again when
  // it is next played.
  if (loader) {
    loader->stop();
  } else {
    loader = make<ovix_SoundLoader>();
  }
  loader->restart();
}

void ovix_Audio::shutdown() {
  if (loader) loader->stop();
  releaseSources();
}

void ovix_Audio::releaseSources() {
  if (!sources || !playing) return;
  for (jint i = 0; i < kSources; ++i) {
    // Sounds that outlive the sources must not keep an index into the arrays dropped below.
    if (const ovix_Sound__ref& s = playing->data[i]) s->sourceIndex = -1;
    nativeAlSourceStop(sources->data[i]);
    nativeAlSourcei(sources->data[i], kAlBuffer, 0);
  }
  sources = nullptr;
  playing = nullptr;
  busyMask = 0;
}

void ovix_Audio::update() {
  if (!sources || !playing) return;
  jint m = busyMask;
  while (m != 0) {
    // The copy m is cleared bit by bit so each busy source is polled once; mask 0b101 polls
    // sources 0 then 2.
    int i = std::countr_zero(static_cast<uint32_t>(m));
    if (nativeAlGetSourcei(sources->data[i], kAlSourceState) != kAlPlaying) {
      ovix_Sound__ref s = playing->data[i];
      if (s) s->sourceIndex = -1;
      playing->data[i] = nullptr;
      busyMask &= ~(1 << i);
    }
    m &= ~(1 << i);
  }
}

void ovix_Audio::enqueueLoad(const ovix_Sound__ref& sound) {
  if (loader) loader->enqueue(sound);
}

void ovix_Audio::playSound(const ovix_Sound__ref& sound, jint panPercent) {
  if (!sound || !sources || !playing) return;
  jint buffer = sound->getBuffer();
  // Without a buffer the sound is queued for loading at most once per reloadWanted, and this play
  // is dropped rather than delayed.
  if (buffer == 0) {
    if (sound->reloadWanted) {
      sound->reloadWanted = false;
      enqueueLoad(sound);
    }
    return;
  }
  float x = static_cast<float>(panPercent) / 100.0f;
  // Pan lands on a unit circle in front of the listener: pan 60 gives x 0.6 and y 0.8.
  float y = std::sqrt(1.0f - x * x);
  // A sound already on a source restarts there at the new pan, keeping the looping and buffer it
  // was given.
  if (sound->sourceIndex != -1) {
    jint source = sources->data[sound->sourceIndex];
    nativeAlSourceStop(source);
    nativeAlSource3f(source, kAlPosition, x, y, 0.0f);
    nativeAlSourcePlay(source);
    return;
  }
  // This is the lowest clear bit of busyMask; with all eight busy (0xFF) it is 8, and the sound is
  // not played.
  int i = std::countr_zero(static_cast<uint32_t>(~busyMask));
  if (i >= kSources) return;
  jint source = sources->data[i];
  nativeAlSourceStop(source);
  nativeAlSource3f(source, kAlPosition, x, y, 0.0f);
  nativeAlSourcei(source, kAlLooping, sound->looping ? 1 : 0);
  nativeAlSourcei(source, kAlBuffer, buffer);
  nativeAlSourcePlay(source);
  sound->sourceIndex = i;
  playing->data[i] = sound;
  busyMask |= 1 << i;
}

void ovix_Audio::stopSound(const ovix_Sound__ref& sound) {
  if (!sound || sound->sourceIndex == -1 || !sources || !playing) return;
  jint i = sound->sourceIndex;
  sound->sourceIndex = -1;
  jint source = sources->data[i];
  busyMask &= ~(1 << i);
  playing->data[i] = nullptr;  // may drop the last count on the sound; `sound` still holds one
  nativeAlSourceStop(source);
  nativeAlSourcei(source, kAlBuffer, 0);
}
