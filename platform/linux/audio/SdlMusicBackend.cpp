// The music back end of Linux, on SDL2_mixer. Its 0-128 music volume is too coarse for the
// engine's decibel curve, so the mixer stays at full volume and a post-mix effect scales
// the output by the float gain. Only music goes through the mixer, so the post-mix output
// is the music. The finished hook runs on the mixer's thread and only sets a flag.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/linux/audio/AudioBackends.h"

namespace ovix_platform {
namespace {

std::atomic<bool> g_finished{false};
std::atomic<float> g_gain{1.0f};

void onMusicFinished() { g_finished.store(true, std::memory_order_release); }

void applyGain(void*, Uint8* stream, int len) {
  float gain = g_gain.load(std::memory_order_relaxed);
  if (gain >= 1.0f) return;
  auto* samples = reinterpret_cast<Sint16*>(stream);
  int n = len / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i < n; ++i) {
    float v = static_cast<float>(samples[i]) * gain;
    samples[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

class SdlMusicBackend final : public MusicBackend {
 public:
  int32_t open(const std::string& path) override {
    if (!ready()) return 0;
    // The track's file stays open while it plays: opened here closed on exec, as SDL
    // would not open it, and handed to the mixer, which closes it with the track.
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
      logOnce(path + ": " + std::strerror(errno));
      return 0;
    }
    SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
    if (!source) {
      std::fclose(file);
      logOnce(path + ": " + SDL_GetError());
      return 0;
    }
    Mix_Music* music = Mix_LoadMUS_RW(source, 1);  // closes the source when it fails too
    if (!music) {
      logOnce(path + ": " + Mix_GetError());
      return 0;
    }
    int32_t handle = next_++;
    players_[handle] = music;
    return handle;
  }
  void play(int32_t player, bool loop) override {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Mix_PlayMusic(it->second, loop ? -1 : 1);
  }
  void stop(int32_t player) override {
    if (players_.count(player) == 0) return;
    Mix_HaltMusic();
    // Halting runs the finished hook too; that is not an end of the track.
    g_finished.store(false, std::memory_order_release);
  }
  void pause(int32_t player) override {
    if (players_.count(player) != 0) Mix_PauseMusic();
  }
  void resume(int32_t player) override {
    if (players_.count(player) != 0) Mix_ResumeMusic();
  }
  void release(int32_t player) override {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Mix_FreeMusic(it->second);  // halts it first when it is the one playing
    g_finished.store(false, std::memory_order_release);
    players_.erase(it);
  }
  void setGain(float gain) override {
    g_gain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
  }
  bool takeFinished() override { return g_finished.exchange(false, std::memory_order_acq_rel); }

 private:
  // The mixer opens on first use; without an audio device music stays silent.
  bool ready() {
    if (state_ == 0) {
      state_ = -1;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0) {
          Mix_Init(MIX_INIT_OGG);
          Mix_HookMusicFinished(&onMusicFinished);
          Mix_SetPostMix(&applyGain, nullptr);
          state_ = 1;
        } else {
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
      }
    }
    return state_ == 1;
  }

  int state_ = 0;
  int32_t next_ = 1;
  std::map<int32_t, Mix_Music*> players_;
};

}  // namespace

MusicBackend& sdlMusicBackend() {
  static SdlMusicBackend* backend = new SdlMusicBackend();  // kept for the process
  return *backend;
}

}  // namespace ovix_platform
