// The seam beneath the music natives (AudioNatives.h): one player per music file, one
// playing at a time. The platform installs its back end at start-up; tests install fake
// ones; until then the null back end below serves. Main thread only, but for the end of
// a track, which any thread may note.
#pragma once

#include <cstdint>
#include <string>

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

// Silent music: every file opens, and a track played once is over at once, so that its
// end event comes as for a track of no length.
class NullMusicBackend final : public MusicBackend {
 public:
  int32_t open(const std::string&) override { return ++lastPlayer_; }
  void play(int32_t, bool loop) override { finished_ = !loop; }
  void stop(int32_t) override { finished_ = false; }
  void pause(int32_t) override {}
  void resume(int32_t) override {}
  void release(int32_t) override { finished_ = false; }
  void setGain(float) override {}
  bool takeFinished() override;

 private:
  int32_t lastPlayer_ = 0;
  bool finished_ = false;
};

// The back end in use.
MusicBackend& musicBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
MusicBackend* setMusicBackend(MusicBackend* backend);
