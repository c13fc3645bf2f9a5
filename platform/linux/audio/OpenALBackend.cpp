// The OpenAL back end of Linux: each operation is the one OpenAL Soft call of the same
// name in the current context. The sound loader thread uses it too; OpenAL serialises
// calls.
#include <AL/al.h>

#include "platform/linux/audio/AudioBackends.h"

namespace ovix_platform {
namespace {

class OpenALBackend final : public ALBackend {
 public:
  void listenerf(int32_t param, float value) override {
    alListenerf(static_cast<ALenum>(param), value);
  }
  uint32_t genBuffer() override {
    ALuint name = 0;
    alGenBuffers(1, &name);
    return name;
  }
  void bufferData(uint32_t buffer, int32_t format, const void* data, int32_t size,
                  int32_t frequency) override {
    alBufferData(buffer, static_cast<ALenum>(format), data, size, frequency);
  }
  void genSources(int32_t n, uint32_t* out) override { alGenSources(n, out); }
  int32_t getSourcei(uint32_t source, int32_t param) override {
    ALint value = 0;
    alGetSourcei(source, static_cast<ALenum>(param), &value);
    return value;
  }
  void sourcei(uint32_t source, int32_t param, int32_t value) override {
    alSourcei(source, static_cast<ALenum>(param), value);
  }
  void source3f(uint32_t source, int32_t param, float x, float y, float z) override {
    alSource3f(source, static_cast<ALenum>(param), x, y, z);
  }
  void sourcePlay(uint32_t source) override { alSourcePlay(source); }
  void sourceStop(uint32_t source) override { alSourceStop(source); }
};

}  // namespace

ALBackend& openALBackend() {
  static OpenALBackend* backend = new OpenALBackend();  // kept for the process
  return *backend;
}

}  // namespace ovix_platform
