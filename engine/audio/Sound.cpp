/*
 * Construction queues the sound's load at once; play and stop hand the sound itself to ovix_Audio,
 * a plain play passing pan 0.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Audio.h"

ovix_Sound::ovix_Sound(const java_lang_String__ref& fileName) : fileName(fileName) {
  ovix_Audio::enqueueLoad(ovix_Sound__ref(this));
}

void ovix_Sound::play() { ovix_Audio::playSound(ovix_Sound__ref(this), 0); }
void ovix_Sound::play(jint panPercent) { ovix_Audio::playSound(ovix_Sound__ref(this), panPercent); }
void ovix_Sound::stop() { ovix_Audio::stopSound(ovix_Sound__ref(this)); }
