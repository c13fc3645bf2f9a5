// The seam beneath the music natives: one player per music file, one playing at a time.
// The real back end is SDL2_mixer; tests install a fake one.
#pragma once

#include <cstdint>
#include <string>

namespace ovix_platform {

class MusicBackend {
 public:
  virtual ~MusicBackend() = default;

  // A player for the file prepared to play: a handle above 0, or 0 when the file cannot
  // be opened.
  virtual int32_t open(const std::string& path) = 0;
  // Plays the player from its start, endlessly when `loop`, else once.
  virtual void play(int32_t player, bool loop) = 0;
  virtual void stop(int32_t player) = 0;
  // Holds the playing player where it is, and plays it on from there.
  virtual void pause(int32_t player) = 0;
  virtual void resume(int32_t player) = 0;
  // Frees the player; the handle is not used again.
  virtual void release(int32_t player) = 0;
  // The gain applied to the music output, 0 to 1.
  virtual void setGain(float gain) = 0;
  // True once after a single play reached its end; a stop is not an end. Any thread may
  // have noted the end; the caller is the main thread.
  virtual bool takeFinished() = 0;
};

// The back end in use: the real one unless a test installed another.
MusicBackend& musicBackend();
// Installs `backend` (null: the real one) and returns the one it replaces.
MusicBackend* setMusicBackend(MusicBackend* backend);
MusicBackend& realMusicBackend();

}  // namespace ovix_platform
