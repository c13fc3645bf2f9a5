// Pictures the builder draws and packs: RGBA8 with straight (not premultiplied) alpha,
// rows top to bottom. Pages are written premultiplied, the form the engine uploads from
// image files as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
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
  // Composes the colour over what is there (straight alpha); clips to the picture.
  void blendPixel(int x, int y, uint32_t argb);
  // Composes src over the picture with its corner at (x, y).
  void drawOver(const Bitmap& src, int x, int y);
};

// The picture one pixel taller at the top and at the bottom, with a rim of the colour
// (its alpha times the strongest coverage next to each pixel) under what it shows: light
// words keep an edge that reads on light ground, and a tint leaves the rim dark.
Bitmap withRim(const Bitmap& b, uint32_t argb);

// A region of a picture by its inside test at a point; pixel (x, y) spans [x, x + 1) by
// [y, y + 1).
using Shape = std::function<bool(double x, double y)>;

// Paints the colour over the picture where the shape is, 4 x 4 samples a pixel, so that
// slanted and round edges are smooth and edges on whole pixels stay sharp.
void paintShape(Bitmap& b, uint32_t argb, const Shape& inside);

// Shapes for paintShape. A stroke is the segment from (x0, y0) to (x1, y1) with round
// ends, `width` across; a polygon is filled by the even-odd rule; a rounded rectangle's
// corners are quarter circles of radius r.
Shape disc(double cx, double cy, double r);
Shape ring(double cx, double cy, double outer, double inner);
Shape rect(double x0, double y0, double x1, double y1);
Shape roundedRect(double x0, double y0, double x1, double y1, double r);
Shape stroke(double x0, double y0, double x1, double y1, double width);
Shape polygon(std::vector<std::pair<double, double>> corners);
Shape anyOf(std::vector<Shape> shapes);
Shape without(Shape shape, Shape hole);

// (c x a + 127) / 255 on each colour channel, as the engine premultiplies.
void premultiply(std::span<uint8_t> rgba);

// The PNG bytes of the picture with its colours premultiplied. Throws
// std::invalid_argument for an empty picture, std::runtime_error when encoding fails.
std::vector<uint8_t> encodePremultipliedPng(const Bitmap& bitmap);

}  // namespace ovix_bundle
