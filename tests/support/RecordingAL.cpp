/*
 * Implements the recording OpenAL back end. Each call takes the mutex, appends an entry named
 * after the OpenAL function to the log, and then updates the modelled state. The read-back methods
 * take the same mutex, so a test reads a consistent copy while the loader thread goes on calling.
 * Buffer and source names share one counter that starts at 1, so names never repeat and none is 0.
 */
#include "tests/support/RecordingAL.h"

namespace ovix_test {
namespace {
// These are the source keys and state values the model writes itself. Any other parameter holds
// only what a caller stored through sourcei.
constexpr int32_t kSourceState = 0x1010;
constexpr int32_t kInitial = 0x1011;
constexpr int32_t kPlaying = 0x1012;
constexpr int32_t kStopped = 0x1014;
}  // namespace

// The caller must already hold mutex_. The returned reference stays valid only until the next
// push_back.
ALRecord& RecordingAL::record(const char* call) {
  log_.push_back(ALRecord(call));
  return log_.back();
}

// Returns a copy, so the test can inspect it while other threads keep appending.
std::vector<ALRecord> RecordingAL::log() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

// Gives -1 for a name genBuffer never handed out, and 0 for a buffer that has had no data yet.
int32_t RecordingAL::bufferSize(uint32_t buffer) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto b = buffers_.find(buffer);
  return b == buffers_.end() ? -1 : b->second;
}

// Gives 0 both for an unknown source and for a parameter never set, so neither can be told apart
// from a stored 0.
int32_t RecordingAL::sourceParameter(uint32_t source, int32_t param) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto s = sources_.find(source);
  if (s == sources_.end()) return 0;
  auto p = s->second.find(param);
  return p == s->second.end() ? 0 : p->second;
}

float RecordingAL::listenerParameter(int32_t param) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto p = listener_.find(param);
  return p == listener_.end() ? 0.0f : p->second;
}

void RecordingAL::listenerf(int32_t param, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ALRecord& r = record("alListenerf");
  r.i[0] = param;
  r.f[0] = value;
  listener_[param] = value;
}

uint32_t RecordingAL::genBuffer() {
  std::lock_guard<std::mutex> lock(mutex_);
  uint32_t name = nextName_++;
  buffers_[name] = 0;
  record("alGenBuffers").i[0] = name;
  return name;
}

void RecordingAL::bufferData(uint32_t buffer, int32_t format, const void*, int32_t size,
                             int32_t frequency) {
  std::lock_guard<std::mutex> lock(mutex_);
  ALRecord& r = record("alBufferData");
  r.i[0] = buffer;
  r.i[1] = format;
  r.i[2] = size;
  r.i[3] = frequency;
  auto b = buffers_.find(buffer);
  // bufferData on an unknown name is still logged, but it changes no size.
  if (b != buffers_.end()) b->second = size;
}

void RecordingAL::genSources(int32_t n, uint32_t* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  record("alGenSources").i[0] = n;
  for (int32_t i = 0; i < n; ++i) {
    out[i] = nextName_++;
    // Each new source starts in kInitial, so a state query before any play reports kInitial rather
    // than 0.
    sources_[out[i]][kSourceState] = kInitial;
  }
}

// The lock is released before sourceParameter takes it again. Holding it across that call would
// deadlock on the non-recursive mutex.
int32_t RecordingAL::getSourcei(uint32_t source, int32_t param) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ALRecord& r = record("alGetSourcei");
    r.i[0] = source;
    r.i[1] = param;
  }
  return sourceParameter(source, param);
}

void RecordingAL::sourcei(uint32_t source, int32_t param, int32_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ALRecord& r = record("alSourcei");
  r.i[0] = source;
  r.i[1] = param;
  r.i[2] = value;
  auto s = sources_.find(source);
  // Only sources from genSources keep values. Setting kSourceState here overrides the state just
  // as sourcePlay and sourceStop do.
  if (s != sources_.end()) s->second[param] = value;
}

void RecordingAL::source3f(uint32_t source, int32_t param, float x, float y, float z) {
  std::lock_guard<std::mutex> lock(mutex_);
  ALRecord& r = record("alSource3f");
  r.i[0] = source;
  r.i[1] = param;
  r.f[0] = x;
  r.f[1] = y;
  r.f[2] = z;
}

void RecordingAL::sourcePlay(uint32_t source) {
  std::lock_guard<std::mutex> lock(mutex_);
  record("alSourcePlay").i[0] = source;
  auto s = sources_.find(source);
  // Play and stop change the state at once. The model never moves a playing source to stopped on
  // its own.
  if (s != sources_.end()) s->second[kSourceState] = kPlaying;
}

void RecordingAL::sourceStop(uint32_t source) {
  std::lock_guard<std::mutex> lock(mutex_);
  record("alSourceStop").i[0] = source;
  auto s = sources_.find(source);
  if (s != sources_.end()) s->second[kSourceState] = kStopped;
}

}  // namespace ovix_test
