#include "platform/linux/audio/OggStream.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ovix_platform {

namespace {

// A sound packet adds at most half of the largest Vorbis block (8192) to each channel,
// and every packet takes at least a byte of the file: a stated length beyond this many
// samples per byte is a damaged last page.
constexpr int64_t kMaxFramesPerByte = 4096;
// One decoder call at most this many bytes, so that a count never overflows its int.
constexpr int64_t kReadBytes = 1 << 20;

std::string vorbisText(long code) {
  switch (code) {
    case OV_HOLE: return "a page is missing";
    case OV_EREAD: return "a read error";
    case OV_EFAULT: return "a fault inside the decoder";
    case OV_EIMPL: return "a feature the decoder lacks";
    case OV_EINVAL: return "an invalid stream";
    case OV_ENOTVORBIS: return "not Vorbis audio";
    case OV_EBADHEADER: return "a damaged Vorbis header";
    case OV_EVERSION: return "a Vorbis version not supported";
    case OV_EBADLINK: return "a damaged link between streams";
    case OV_ENOSEEK: return "a stream that cannot seek";
    case OV_EBADPACKET: return "a damaged packet";
    default: return "an error of the decoder (" + std::to_string(code) + ")";
  }
}

// Why the pages are not a whole Ogg stream, or empty: every page whole with its checksum
// right, nothing between or after them, and the last page marked as the end.
std::string pageDamage(std::span<const uint8_t> bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  std::string damage;
  bool sawPage = false;
  bool lastEnds = false;
  long offset = 0;
  ogg_page page;
  for (long n; (n = ogg_sync_pageseek(&sync, &page)) != 0; offset += std::labs(n)) {
    if (n < 0) {
      damage = sawPage ? "a damaged page at byte " + std::to_string(offset) : "not an Ogg file";
      break;
    }
    sawPage = true;
    lastEnds = ogg_page_eos(&page) != 0;
  }
  if (damage.empty() && sync.fill > sync.returned) {
    damage = "an incomplete page at byte " + std::to_string(offset);
  } else if (damage.empty() && !lastEnds) {
    damage = "cut short: the last page does not end the stream";
  }
  ogg_sync_clear(&sync);
  return damage;
}

}  // namespace

struct OggStream {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  OggVorbis_File file;
  int channels = 0;
  // Samples still to give: a damaged granule position may state fewer than decode.
  int64_t remaining = 0;
  bool ended = false;
  std::string error;
};

namespace {

size_t readMemory(void* out, size_t size, size_t count, void* source) {
  auto* s = static_cast<OggStream*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (s->bytes.size() - s->at) / size);
  std::memcpy(out, s->bytes.data() + s->at, n * size);
  s->at += n * size;
  return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<OggStream*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(s->bytes.size())
                                          : -1;
  if (base < 0 || offset < -base || offset > static_cast<ogg_int64_t>(s->bytes.size()) - base) {
    return -1;
  }
  s->at = static_cast<size_t>(base + offset);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<OggStream*>(source)->at); }

OggStream* fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

OggStream* openOwned(std::vector<uint8_t> bytes, OggFacts& facts, std::string* error) {
  if (bytes.empty()) return fail(error, "an empty file");
  std::string damage = pageDamage(bytes);
  if (!damage.empty()) return fail(error, damage);
  auto* s = new OggStream;
  s->bytes = std::move(bytes);
  const ov_callbacks memory = {&readMemory, &seekMemory, nullptr, &tellMemory};
  int opened = ov_open_callbacks(s, &s->file, nullptr, 0, memory);
  if (opened < 0) {
    // A failed open has cleared the decoder already.
    delete s;
    return fail(error, vorbisText(opened));
  }
  const vorbis_info* info = ov_info(&s->file, 0);
  ogg_int64_t frames = ov_pcm_total(&s->file, 0);
  std::string refusal;
  if (!info || frames < 0) {
    refusal = "no length";
  } else if (frames == 0) {
    refusal = "no samples";
  } else if (ov_streams(&s->file) > 1 && ov_raw_seek(&s->file, 0) != 0) {
    // Opening a chain leaves the decoder in a later stream, not at the first.
    refusal = "a chain of streams that cannot be rewound";
  } else if (frames > kMaxFramesPerByte * static_cast<int64_t>(s->bytes.size())) {
    refusal = "a stated length of " + std::to_string(frames) + " samples, more than its " +
              std::to_string(s->bytes.size()) + " bytes can hold";
  }
  if (!refusal.empty()) {
    oggClose(s);
    return fail(error, refusal);
  }
  s->channels = info->channels;
  s->remaining = frames * info->channels;
  facts.channels = info->channels;
  facts.sampleRate = static_cast<int>(std::clamp<long>(info->rate, 0, INT32_MAX));
  facts.frames = frames;
  return s;
}

}  // namespace

OggStream* oggOpen(const std::string& path, OggFacts& facts, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return fail(error, std::string("cannot open: ") + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (static_cast<int64_t>(bytes.size() + got) > kMaxOggFileBytes) {
      std::fclose(file);
      return fail(error, "larger than " + std::to_string(kMaxOggFileBytes >> 20) + " MiB");
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return fail(error, "a read error");
  return openOwned(std::move(bytes), facts, error);
}

OggStream* oggOpenBytes(std::span<const uint8_t> bytes, OggFacts& facts, std::string* error) {
  if (static_cast<int64_t>(bytes.size()) > kMaxOggFileBytes) {
    return fail(error, "larger than " + std::to_string(kMaxOggFileBytes >> 20) + " MiB");
  }
  return openOwned(std::vector<uint8_t>(bytes.begin(), bytes.end()), facts, error);
}

void oggClose(OggStream* stream) {
  if (!stream) return;
  ov_clear(&stream->file);
  delete stream;
}

int64_t oggRead(OggStream* stream, int16_t* out, int64_t maxSamples) {
  if (!stream || !out || stream->channels <= 0 || stream->ended) return 0;
  const int64_t wanted = std::min(maxSamples, stream->remaining);
  const int64_t whole = wanted - wanted % stream->channels;
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  int64_t written = 0;
  while (written < whole) {
    int link = 0;
    long got = ov_read(&stream->file, reinterpret_cast<char*>(out + written),
                       static_cast<int>(std::min(kReadBytes, 2 * (whole - written))), bigEndian,
                       2, 1, &link);
    if (got < 0) {
      stream->error = vorbisText(got);
      return -1;
    }
    // Only the first logical stream is the sound: a chained one may differ in layout.
    if (got == 0 || link != 0) {
      stream->ended = true;
      break;
    }
    written += got / 2;
  }
  stream->remaining -= written;
  return written;
}

const std::string& oggError(const OggStream* stream) {
  static const std::string none;
  return stream ? stream->error : none;
}

}  // namespace ovix_platform
