// An OpenAL back end for call-level tests: logs every call and models buffer and source
// names, buffer sizes and source parameters. Safe to call from several threads, as the
// sound loader does.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ALBackend.h"
#include "tests/support/ScopedBackend.h"

namespace ovix_test {

struct ALRecord {
  ALRecord() = default;
  explicit ALRecord(const char* c) : call(c) {}

  std::string call;  // "alSourcePlay", ...
  int64_t i[4] = {};
  float f[3] = {};
};

class RecordingAL final : public ALBackend {
 public:
  std::vector<ALRecord> log() const;
  int32_t bufferSize(uint32_t buffer) const;
  int32_t sourceParameter(uint32_t source, int32_t param) const;
  float listenerParameter(int32_t param) const;

  void listenerf(int32_t param, float value) override;
  uint32_t genBuffer() override;
  void bufferData(uint32_t buffer, int32_t format, const void* data, int32_t size,
                  int32_t frequency) override;
  void genSources(int32_t n, uint32_t* out) override;
  int32_t getSourcei(uint32_t source, int32_t param) override;
  void sourcei(uint32_t source, int32_t param, int32_t value) override;
  void source3f(uint32_t source, int32_t param, float x, float y, float z) override;
  void sourcePlay(uint32_t source) override;
  void sourceStop(uint32_t source) override;

 private:
  ALRecord& record(const char* call);

  mutable std::mutex mutex_;
  std::vector<ALRecord> log_;
  uint32_t nextName_ = 1;
  std::map<uint32_t, int32_t> buffers_;
  std::map<uint32_t, std::map<int32_t, int32_t>> sources_;
  std::map<int32_t, float> listener_;
};

using ScopedALBackend = ScopedBackend<ALBackend, &setALBackend>;

}  // namespace ovix_test
