// The seam beneath the OpenAL natives: the real back end calls OpenAL Soft in the
// current context (a device of the audio start-up, or its loopback device when no
// device opens); tests install a recording one.
//
// Calls without a current context do nothing and generate name 0, as OpenAL Soft does.
#pragma once

#include <cstdint>

namespace ovix_platform {

class ALBackend {
 public:
  virtual ~ALBackend() = default;

  virtual void listenerf(int32_t param, float value) = 0;
  // 0 when no buffer could be made.
  virtual uint32_t genBuffer() = 0;
  // The caller has checked that `data` holds `size` bytes.
  virtual void bufferData(uint32_t buffer, int32_t format, const void* data, int32_t size,
                          int32_t frequency) = 0;
  // Fills `out` with n names; on failure the entries are 0.
  virtual void genSources(int32_t n, uint32_t* out) = 0;
  virtual int32_t getSourcei(uint32_t source, int32_t param) = 0;
  virtual void sourcei(uint32_t source, int32_t param, int32_t value) = 0;
  virtual void source3f(uint32_t source, int32_t param, float x, float y, float z) = 0;
  virtual void sourcePlay(uint32_t source) = 0;
  virtual void sourceStop(uint32_t source) = 0;
};

// The back end in use: the real one unless a test installed another.
ALBackend& alBackend();
// Installs `backend` (null: the real one) and returns the one it replaces.
ALBackend* setALBackend(ALBackend* backend);
ALBackend& realALBackend();

}  // namespace ovix_platform
