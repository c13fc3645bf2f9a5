// Pictures the builder draws and packs: RGBA8 with straight (not premultiplied) alpha,
// rows top to bottom. Pages are written premultiplied, the form the engine uploads from
// image files as they are.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ovix_bundle {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Bitmap() = default;
  // A transparent picture; a negative size throws std::invalid_argument.
  Bitmap(int w, int h);

  uint8_t* at(int x, int y) { return rgba.data() + 4 * (static_cast<size_t>(y) * width + x); }
  const uint8_t* at(int x, int y) const {
    return rgba.data() + 4 * (static_cast<size_t>(y) * width + x);
  }
  // Colours are 0xAARRGGBB, not premultiplied. Both clip to the picture.
  void fill(int x, int y, int w, int h, uint32_t argb);
  void setPixel(int x, int y, uint32_t argb);
  // Copies src with its corner at (x, y), replacing what was there.
  void blit(const Bitmap& src, int x, int y);
};

// (c x a + 127) / 255 on each colour channel, as the engine premultiplies.
void premultiply(std::span<uint8_t> rgba);

// The PNG bytes of the picture with its colours premultiplied. Throws
// std::invalid_argument for an empty picture, std::runtime_error when encoding fails.
std::vector<uint8_t> encodePremultipliedPng(const Bitmap& bitmap);

}  // namespace ovix_bundle
