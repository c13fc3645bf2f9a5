/*
 * A music object gets its player at construction and frees it at destruction; play and stop go
 * through the music natives.
 */
#include "engine/audio/Music.h"

#include "engine/audio/AudioNatives.h"
#include "engine/audio/MusicBackend.h"

ovix_Music::ovix_Music(const java_lang_String__ref& fileName) : fileName(fileName) {
  nativeMusicPrepare(this);
}

ovix_Music::~ovix_Music() {
  if (player != 0) musicBackend().release(player);
}

void ovix_Music::play() { nativeMusicPlay(this); }
void ovix_Music::stop() { nativeMusicStop(this); }
