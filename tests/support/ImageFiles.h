// Image files for tests, written by encoders independent of the decoders under test:
// PNG and JPEG by stb_image_write, WebP by libwebp's lossless encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace ovix_test {

// `channels` interleaved 8-bit values per pixel, rows top to bottom.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int width, int height,
                               int channels);
// RGB pixels at the given quality (1 to 100).
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height,
                                int quality = 100);
// RGBA pixels, lossless; an image whose alpha is all 255 is stored without alpha.
std::vector<uint8_t> encodeWebp(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace ovix_test
