// The seam beneath the Ogg stream natives (AudioNatives.h): Ogg Vorbis files decoded into
// interleaved signed 16-bit samples. Plain data only, so the sound loader thread uses it
// without touching engine objects. The platform installs its decoder at start-up; the
// null back end opens nothing, so every sound stays without samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class OggBackend {
 public:
  // An open stream as the back end decoded it; closed when destroyed. One thread at a
  // time.
  class Stream {
   public:
    virtual ~Stream() = default;

    // Decodes up to `maxSamples` samples (all channels together, whole frames only) into
    // `out`; returns the samples written, 0 at the end of the stream, -1 on damaged data.
    virtual int64_t read(int16_t* out, int64_t maxSamples) = 0;

    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;  // samples per channel
  };

  virtual ~OggBackend() = default;

  // The file opened with its facts; null when it cannot be read or is not sound Ogg
  // Vorbis.
  virtual std::unique_ptr<Stream> open(const std::string& path) = 0;
};

class NullOggBackend final : public OggBackend {
 public:
  std::unique_ptr<Stream> open(const std::string&) override { return nullptr; }
};

// The back end in use.
OggBackend& oggBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
OggBackend* setOggBackend(OggBackend* backend);
