/*
 * Provides a straight-alpha RGBA picture whose pixel writes clip to its bounds, plus copy,
 * over-composition and a rim effect built on `setPixel` and `blendPixel`. Shapes are point-inside
 * closures that combine through `without` and `anyOf`. `paintShape` samples them 4 x 4 per pixel
 * to antialias. `encodePremultipliedPng` premultiplies a copy of the pixels and hands it to
 * stb_image_write's callback encoder.
 */
#include "tools/bundle/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Debian's libstb carries the implementation; only the declarations are needed here.
#include <stb_image_write.h>

namespace ovix_bundle {

Bitmap::Bitmap(int w, int h) : width(w), height(h) {
  if (w < 0 || h < 0) throw std::invalid_argument("negative picture size");
  // The size is computed in `size_t` so large pictures do not overflow `int`; zeroed bytes make
  // every pixel transparent black.
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

void Bitmap::fill(int x, int y, int w, int h, uint32_t argb) {
  // Clamping both corners clips the rectangle. A negative or zero width leaves x1 <= x0 and paints
  // nothing.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, argb);
  }
}

void Bitmap::setPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = at(x, y);
  // ARGB is unpacked into RGBA byte order: 0x80FF0000 becomes bytes FF 00 00 80.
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
      // Copies all four bytes including alpha, so transparent source pixels clear the destination
      // rather than showing it.
      std::copy_n(src.at(sx, sy), 4, at(dx, dy));
    }
  }
}

void Bitmap::blendPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height || (argb >> 24) == 0) return;
  uint8_t* p = at(x, y);
  // The straight-alpha over operator gives out alpha = sa + da(1 - sa), and colours are divided by
  // it to stay unpremultiplied. oa is never zero because a source alpha of 0 returned early.
  // Example: red at sa 0.5 over opaque blue gives oa 1 and channels (128, 0, 128) after rounding.
  const double sa = (argb >> 24) / 255.0, da = p[3] / 255.0, oa = sa + da * (1 - sa);
  const uint8_t src[3] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                          static_cast<uint8_t>(argb)};
  for (int c = 0; c < 3; ++c) {
    p[c] = static_cast<uint8_t>(std::lround((src[c] * sa + p[c] * da * (1 - sa)) / oa));
  }
  p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Bitmap::drawOver(const Bitmap& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      const uint8_t* s = src.at(sx, sy);
      blendPixel(x + sx, y + sy,
                 uint32_t{s[3]} << 24 | uint32_t{s[0]} << 16 | uint32_t{s[1]} << 8 | s[2]);
    }
  }
}

Bitmap withRim(const Bitmap& b, uint32_t argb) {
  Bitmap out(b.width, b.height + 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      uint32_t most = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Output row y matches source row y - 1, so each output pixel looks at the 3 x 3 source
          // neighbourhood around it.
          const int sx = x + dx, sy = y - 1 + dy;
          if (sx >= 0 && sy >= 0 && sx < b.width && sy < b.height) {
            most = std::max<uint32_t>(most, b.at(sx, sy)[3]);
          }
        }
      }
      // Scales the rim's alpha by the strongest neighbouring coverage. With a rim alpha of 255 and
      // a neighbour alpha of 128, the rim pixel gets alpha 128.
      if (most != 0) out.setPixel(x, y, ((argb >> 24) * most / 255) << 24 | (argb & 0xFFFFFFu));
    }
  }
  // Drawing the source one row down over the rim keeps the picture on top and the rim visible only
  // around it.
  out.drawOver(b, 0, 1);
  return out;
}

void paintShape(Bitmap& b, uint32_t argb, const Shape& inside) {
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      uint32_t hits = 0;
      for (int s = 0; s < 16; ++s) {
        // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875
        // within the pixel.
        hits += inside(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4) ? 1 : 0;
      }
      if (hits == 0) continue;
      // The +8 rounds to nearest. Half coverage of alpha 255 gives (255 * 8 + 8) / 16 = 128.
      const uint32_t alpha = ((argb >> 24) * hits + 8) / 16;
      b.blendPixel(x, y, alpha << 24 | (argb & 0xFFFFFFu));
    }
  }
}

Shape disc(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ring(double cx, double cy, double outer, double inner) {
  return without(disc(cx, cy, outer), disc(cx, cy, inner));
}

Shape rect(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape roundedRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    // The distance past the nearest corner centre is zero along the straight sides, so only the
    // corner zones test against the radius.
    const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
    const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}

Shape stroke(double x0, double y0, double x1, double y1, double width) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps it to the ends, which gives the round caps. A
    // zero-length segment tests distance to (x0, y0), making a disc of diameter `width`.
    const double t =
        length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return ex * ex + ey * ey <= width * width / 4;
  };
}

Shape polygon(std::vector<std::pair<double, double>> corners) {
  return [corners = std::move(corners)](double x, double y) {
    bool in = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const auto [xi, yi] = corners[i];
      const auto [xj, yj] = corners[j];
      // Crossing-number test: each edge that spans the point's y and lies to its right flips the
      // result.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

Shape anyOf(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](double x, double y) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
  };
}

Shape without(Shape shape, Shape hole) {
  return [shape = std::move(shape), hole = std::move(hole)](double x, double y) {
    return shape(x, y) && !hole(x, y);
  };
}

void premultiply(std::span<uint8_t> rgba) {
  // The i + 3 bound skips a trailing partial pixel, if any.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Example: c 255 with a 128 gives (32640 + 127) / 255 = 128.
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

namespace {
// stb's write callback hands over the PNG in chunks; each chunk is appended to the vector passed
// as context.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> encodePremultipliedPng(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) throw std::invalid_argument("empty picture");
  // Premultiplies a copy, so the bitmap itself keeps straight alpha.
  std::vector<uint8_t> pixels = bitmap.rgba;
  premultiply(pixels);
  std::vector<uint8_t> out;
  // The row stride is width * 4 bytes because rows are tightly packed.
  if (!stbi_write_png_to_func(&appendBytes, &out, bitmap.width, bitmap.height, 4, pixels.data(),
                              bitmap.width * 4)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

}  // namespace ovix_bundle
