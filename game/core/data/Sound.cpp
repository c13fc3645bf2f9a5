/*
 * Wraps one clip with a start guard kept in lastStartFrame, which play sets and stop clears.
 */
#include "game/core/data/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"

void game_Sound::read(const ovix_DataReader__ref& reader) {
  soundId = reader->readShort();
  clip = ovix_Resources::loadSound(soundId);
}

void game_Sound::play() {
  const jint frame = ovix_Display::frameCount;
  const jint since = frame - lastStartFrame;
  // The window is checked both ways, so a frame counter that moved back a little also blocks the
  // start.
  if (since > -kGuardFrames && since < kGuardFrames) return;
  lastStartFrame = frame;
  if (clip) clip->play();
}

void game_Sound::stop() {
  lastStartFrame = 0;
  if (clip) clip->stop();
}

void game_Sound::setLooping(bool on) {
  if (clip) clip->setLooping(on);
}
