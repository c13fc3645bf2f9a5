#include "tools/bundle/Bitmap.h"

#include <algorithm>
#include <stdexcept>

// Debian's libstb carries the implementation; only the declarations are needed here.
#include <stb_image_write.h>

namespace ovix_bundle {

Bitmap::Bitmap(int w, int h) : width(w), height(h) {
  if (w < 0 || h < 0) throw std::invalid_argument("negative picture size");
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

void Bitmap::fill(int x, int y, int w, int h, uint32_t argb) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, argb);
  }
}

void Bitmap::setPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = at(x, y);
  p[0] = static_cast<uint8_t>(argb >> 16);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

void Bitmap::blit(const Bitmap& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= width) continue;
      std::copy_n(src.at(sx, sy), 4, at(dx, dy));
    }
  }
}

void premultiply(std::span<uint8_t> rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> encodePremultipliedPng(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) throw std::invalid_argument("empty picture");
  std::vector<uint8_t> pixels = bitmap.rgba;
  premultiply(pixels);
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(&appendBytes, &out, bitmap.width, bitmap.height, 4, pixels.data(),
                              bitmap.width * 4)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

}  // namespace ovix_bundle
