#include "platform/linux/audio/OggStream.h"

#include <stb/stb_vorbis.h>

#include <climits>

namespace ovix_platform {

struct OggStream {
  stb_vorbis* vorbis = nullptr;
  int channels = 0;
};

OggStream* oggOpen(const std::string& path, OggFacts& facts) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) return nullptr;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  facts.channels = info.channels;
  facts.sampleRate = static_cast<int>(info.sample_rate);
  facts.frames = stb_vorbis_stream_length_in_samples(v);
  return new OggStream{v, info.channels};
}

void oggClose(OggStream* stream) {
  if (!stream) return;
  stb_vorbis_close(stream->vorbis);
  delete stream;
}

int64_t oggRead(OggStream* stream, int16_t* out, int64_t maxSamples) {
  if (!stream || !out || stream->channels <= 0 || maxSamples < stream->channels) return 0;
  int64_t whole = maxSamples - maxSamples % stream->channels;
  if (whole > INT_MAX) whole = INT_MAX - INT_MAX % stream->channels;
  int frames = stb_vorbis_get_samples_short_interleaved(stream->vorbis, stream->channels, out,
                                                        static_cast<int>(whole));
  return static_cast<int64_t>(frames) * stream->channels;
}

}  // namespace ovix_platform
