// The seam beneath the OpenAL natives (ALNatives.h). The platform installs its back end
// over OpenAL Soft at start-up (the current context of the audio device); tests install
// a recording one; until then the null back end below serves.
//
// Calls without a current context do nothing and generate name 0, as OpenAL Soft does.
// The sound loader thread makes and fills buffers; everything else is the main thread's.
#pragma once

#include <atomic>
#include <cstdint>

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

// Silent OpenAL: buffers and sources get names and buffers take their samples, but
// nothing plays, so a source reads as stopped the moment it starts.
class NullALBackend final : public ALBackend {
 public:
  void listenerf(int32_t, float) override {}
  uint32_t genBuffer() override { return newName(); }
  void bufferData(uint32_t, int32_t, const void*, int32_t, int32_t) override {}
  void genSources(int32_t n, uint32_t* out) override;
  int32_t getSourcei(uint32_t source, int32_t param) override;
  void sourcei(uint32_t, int32_t, int32_t) override {}
  void source3f(uint32_t, int32_t, float, float, float) override {}
  void sourcePlay(uint32_t) override {}
  void sourceStop(uint32_t) override {}

 private:
  uint32_t newName() { return lastName_.fetch_add(1, std::memory_order_relaxed) + 1; }

  std::atomic<uint32_t> lastName_{0};
};

// The back end in use.
ALBackend& alBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
ALBackend* setALBackend(ALBackend* backend);
