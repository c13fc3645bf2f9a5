// WebP through libwebp, to RGB or RGBA by the image's alpha flag: from memory whole in
// one call, from a file with the incremental decoder fed 16384 bytes at a time.
#include <webp/decode.h>

#include <cstdio>
#include <vector>

#include "platform/linux/images/ImageCodecs.h"

namespace ovix_platform {

namespace {

constexpr size_t kChunk = 16384;

const char* statusText(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_INVALID_PARAM: return "an invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR: return "a damaged bitstream";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "an unsupported feature";
    case VP8_STATUS_SUSPENDED: return "the data is cut short";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the data is cut short";
    default: return "not decodable";
  }
}

ImageDecoding webpFailure(VP8StatusCode status) {
  return failedDecoding(std::string("WebP: ") + statusText(status));
}

// The pixels' buffer for an image of these features, or why there is none.
ImageDecoding webpTarget(const uint8_t* head, size_t length, int maxSide) {
  WebPBitstreamFeatures f;
  VP8StatusCode status = WebPGetFeatures(head, length, &f);
  if (status != VP8_STATUS_OK) return webpFailure(status);
  std::string refusal = imageSizeRefusal(f.width, f.height, maxSide);
  if (!refusal.empty()) return failedDecoding("WebP: " + refusal);
  ImagePixels pixels;
  pixels.width = f.width;
  pixels.height = f.height;
  pixels.channels = f.has_alpha ? 4 : 3;
  pixels.bytes.resize(static_cast<size_t>(f.width) * f.height * pixels.channels);
  ImageDecoding out;
  out.image = std::move(pixels);
  return out;
}

ImageDecoding webpMemory(std::span<const uint8_t> bytes, int maxSide) {
  ImageDecoding out = webpTarget(bytes.data(), bytes.size(), maxSide);
  if (!out.image) return out;
  ImagePixels& p = *out.image;
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return webpFailure(VP8_STATUS_INVALID_PARAM);
  config.output.colorspace = p.channels == 4 ? MODE_RGBA : MODE_RGB;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = p.bytes.data();
  config.output.u.RGBA.stride = p.width * p.channels;
  config.output.u.RGBA.size = p.bytes.size();
  VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) return webpFailure(status);
  return out;
}

ImageDecoding webpFile(std::FILE* file, int maxSide) {
  std::vector<uint8_t> chunk(kChunk);
  size_t got = std::fread(chunk.data(), 1, kChunk, file);
  ImageDecoding out = webpTarget(chunk.data(), got, maxSide);
  if (!out.image) return out;
  ImagePixels& p = *out.image;
  WebPIDecoder* decoder = WebPINewRGB(p.channels == 4 ? MODE_RGBA : MODE_RGB, p.bytes.data(),
                                      p.bytes.size(), p.width * p.channels);
  if (!decoder) return webpFailure(VP8_STATUS_OUT_OF_MEMORY);
  VP8StatusCode status = VP8_STATUS_SUSPENDED;
  for (;;) {
    status = WebPIAppend(decoder, chunk.data(), got);
    // Anything but "more data needed" ends it; so does the end of the file while more is
    // still needed.
    if (status != VP8_STATUS_SUSPENDED || got < kChunk) break;
    got = std::fread(chunk.data(), 1, kChunk, file);
  }
  WebPIDelete(decoder);
  if (status != VP8_STATUS_OK) return webpFailure(status);
  return out;
}

}  // namespace

ImageDecoding decodeWebp(const ImageInput& input) {
  return input.file ? webpFile(input.file, input.maxSide) : webpMemory(input.memory, input.maxSide);
}

}  // namespace ovix_platform
