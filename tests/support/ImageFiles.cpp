/*
 * Encodes pixel buffers into in-memory PNG, JPEG and lossless WebP files. stb's writers stream
 * their output in chunks through appendBytes into a vector. libwebp returns a buffer of its own,
 * which is copied into a vector and then freed.
 */
#include "tests/support/ImageFiles.h"

#include <stb_image_write.h>
#include <webp/encode.h>

namespace ovix_test {

namespace {

// This is the callback for stb's *_to_func writers: they call it once per chunk, and context is
// the output vector.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int width, int height,
                               int channels) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(&appendBytes, &out, width, height, channels, pixels.data(),
                         width * channels);
  return out;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height,
                                int quality) {
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(&appendBytes, &out, width, height, 3, rgb.data(), quality);
  return out;
}

std::vector<uint8_t> encodeWebp(const std::vector<uint8_t>& rgba, int width, int height) {
  uint8_t* encoded = nullptr;
  size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &encoded);
  // Copies the bytes out before WebPFree, because libwebp allocated the buffer.
  std::vector<uint8_t> out(encoded, encoded + size);
  WebPFree(encoded);
  return out;
}

}  // namespace ovix_test
