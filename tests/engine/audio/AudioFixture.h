// Shared pieces of the sound and music tests: Ogg files of generated tones in a
// temporary folder, bounded waiting for the loader thread, and a counter of music ends.
#pragma once

#include <atomic>
#include <string>

#include "engine/audio/ALBackend.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "runtime/String.h"
#include "tests/support/TempDir.h"

namespace ovix_test {

// A tone file in `dir`; returns its absolute path.
std::string writeTone(const TempDir& dir, const std::string& name, int channels, int frames,
                      int sampleRate = 22050, double frequency = 440.0);

java_lang_String__ref jpath(const std::string& path);

// Runs frames' task queues until every queued sound has been through the loader; false
// after the time-out.
bool waitForLoader();

// A new sound for the file, already through the loader.
ovix_Sound__ref loadedSound(const std::string& path);

// Counts the end events of music (event 1 without an argument) and keeps the source of
// the last event.
OVIX_REF(EndCounter, ovix_EventListener);
struct EndCounter : ovix_EventListener {
  using ref = EndCounter__ref;
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    if (id == ovix_Music::kEventFinished && !arg) ++ends;
    lastSource = source.get();
  }
  int ends = 0;
  Object* lastSource = nullptr;
};

// Passes every call to another back end, except that buffer creation can be held until
// the gate opens (bounded), or refused.
class HeldAL final : public ALBackend {
 public:
  explicit HeldAL(ALBackend& inner) : inner_(inner) {}
  std::atomic<bool> gateOpen{true};
  std::atomic<bool> refuse{false};

  void listenerf(int32_t p, float v) override { inner_.listenerf(p, v); }
  uint32_t genBuffer() override;
  void bufferData(uint32_t b, int32_t f, const void* d, int32_t s, int32_t r) override {
    inner_.bufferData(b, f, d, s, r);
  }
  void genSources(int32_t n, uint32_t* out) override { inner_.genSources(n, out); }
  int32_t getSourcei(uint32_t s, int32_t p) override { return inner_.getSourcei(s, p); }
  void sourcei(uint32_t s, int32_t p, int32_t v) override { inner_.sourcei(s, p, v); }
  void source3f(uint32_t s, int32_t p, float x, float y, float z) override {
    inner_.source3f(s, p, x, y, z);
  }
  void sourcePlay(uint32_t s) override { inner_.sourcePlay(s); }
  void sourceStop(uint32_t s) override { inner_.sourceStop(s); }

 private:
  ALBackend& inner_;
};

}  // namespace ovix_test
