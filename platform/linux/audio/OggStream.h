// Ogg Vorbis sounds decoded by libvorbisfile, from the file's bytes in memory, into
// interleaved signed 16-bit samples. Damaged data is refused with a reason: the pages
// are checked whole (every checksum, no bytes between or after them, the last one
// marked as the end) before anything is decoded, and a stated length that the file's
// size cannot hold is refused. Plain data only, so the sound loader thread can use it
// without touching engine objects.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ovix_platform {

struct OggStream;

// Files beyond this size are refused unread.
inline constexpr int64_t kMaxOggFileBytes = 64 << 20;

struct OggFacts {
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;  // samples per channel in the first logical stream
};

// Null when the file cannot be read, is not sound Ogg Vorbis or states no samples;
// `error`, when given, then says why.
OggStream* oggOpen(const std::string& path, OggFacts& facts, std::string* error = nullptr);
OggStream* oggOpenBytes(std::span<const uint8_t> bytes, OggFacts& facts,
                        std::string* error = nullptr);
void oggClose(OggStream* stream);
// Decodes up to `maxSamples` samples (all channels together, whole frames only) into
// `out`, never more in all than the stated frames; returns the samples written, 0 at the
// end of the stream, -1 on damaged data.
int64_t oggRead(OggStream* stream, int16_t* out, int64_t maxSamples);
// Why the last read gave -1; empty before that.
const std::string& oggError(const OggStream* stream);

}  // namespace ovix_platform
