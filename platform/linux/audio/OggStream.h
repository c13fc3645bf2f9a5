// Ogg Vorbis files decoded with stb_vorbis into interleaved signed 16-bit samples. Plain
// data only, so the sound loader thread can use it without touching engine objects.
#pragma once

#include <cstdint>
#include <string>

namespace ovix_platform {

struct OggStream;

struct OggFacts {
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;  // samples per channel in the whole file
};

// Null when the file cannot be opened or is not Ogg Vorbis.
OggStream* oggOpen(const std::string& path, OggFacts& facts);
void oggClose(OggStream* stream);
// Decodes up to `maxSamples` samples (all channels together, whole frames only) into
// `out`; returns the samples written, 0 at the end of the stream.
int64_t oggRead(OggStream* stream, int16_t* out, int64_t maxSamples);

}  // namespace ovix_platform
