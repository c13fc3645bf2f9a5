#include "tests/support/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace ovix_test {
namespace {

// How far out from the ink the ground is read: one pixel of soft edge, one of a thin
// rim, then what lies beyond.
constexpr int kGroundDistance = 3;
// Solid ink this close to the colour asked for (summed over the channels) is that colour.
constexpr int kSameInk = 3;
// Fewer ink pixels than this are no text (a thin digit one has a few more).
constexpr int kLeastInk = 5;
// A colour round the letters counts as a ground when it covers a sixth of the whole ring
// (the most common one always counts)...
constexpr double kGroundShare = 6;
// ... or two thirds of the ring in a square about a letter's size anywhere along the
// text, so that a ground under a single letter counts however long the text is. The
// squares step a few pixels at a time, and hold a few ring pixels at the least.
constexpr int kLetterSize = 16;
constexpr int kLetterStep = 4;
constexpr int kLeastLetterRing = 16;

double linear(uint8_t v) {
  const double s = v / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

std::string ratioText(double r) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f:1", r);
  return text;
}

// A colour binned to 16 levels a channel.
int binOf(const Rgba& p) { return (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4); }

}  // namespace

double relativeLuminance(const Rgba& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(const Rgba& a, const Rgba& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast measureTextContrast(const std::function<Rgba(int, int)>& at, const TextBox& box,
                                 const Rgba& ink, int tolerance) {
  // The box and a margin round it, in which the ground beside letters at its edge lies.
  const int m = kGroundDistance;
  const int w = box.right - box.left + 2 * m, h = box.bottom - box.top + 2 * m;
  TextContrast out;
  if (w <= 2 * m || h <= 2 * m) return out;
  std::vector<Rgba> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[y * w + x] = at(box.left - m + x, box.top - m + y);
  }
  // Ink is what lies inside the box within the tolerance; nothing beyond the box is, so
  // that a ground near the ink's colour round the text is seen as ground. Each pixel's
  // distance (in steps to any of its eight neighbours) from the nearest ink, up to m.
  constexpr int kFar = 1 << 20;
  std::vector<int> distance(pixels.size(), kFar);
  std::vector<size_t> reached;
  // The ink's colour where the letters are solid: the pixel nearest the colour asked
  // for, not one of the soft edges that the tolerance lets in.
  int nearest = 1 << 20;
  for (int y = m; y < h - m; ++y) {
    for (int x = m; x < w - m; ++x) {
      const Rgba& p = pixels[y * w + x];
      if (!near(p, ink, tolerance)) continue;
      distance[y * w + x] = 0;
      reached.push_back(static_cast<size_t>(y) * w + x);
      const int off = std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b);
      if (off < nearest) {
        nearest = off;
        out.ink = {p.r, p.g, p.b, 255};
      }
    }
  }
  out.inkPixels = static_cast<int>(reached.size());
  if (out.inkPixels < kLeastInk) return out;
  // A text drawn in the colour asked for is measured in that colour: soft rendering that
  // leaves its thin strokes a level or two short of it does not make it another colour.
  if (nearest <= kSameInk) out.ink = ink;
  for (size_t q = 0; q < reached.size(); ++q) {
    const size_t i = reached[q];
    if (distance[i] == m) continue;
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
      for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
        const size_t n = static_cast<size_t>(ny) * w + nx;
        if (distance[n] != kFar) continue;
        distance[n] = distance[i] + 1;
        reached.push_back(n);
      }
    }
  }
  // The ring m pixels out, whatever its colours: they are binned, and each colour that
  // covers a good share of it is a ground the letters stand on (stripes give two), while
  // the scattered colours of soft edges and of things beside the text are not.
  std::map<int, std::array<double, 4>> bins;  // count and channel sums by binned colour
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (distance[i] != m) continue;
    const Rgba& p = pixels[i];
    auto& bin = bins[binOf(p)];
    bin[0] += 1;
    bin[1] += p.r;
    bin[2] += p.g;
    bin[3] += p.b;
    ++out.groundPixels;
  }
  if (bins.empty()) return out;
  std::set<int> grounds;
  double most = 0;
  for (const auto& [key, bin] : bins) most = std::max(most, bin[0]);
  for (const auto& [key, bin] : bins) {
    if (bin[0] * kGroundShare >= out.groundPixels || bin[0] >= most) grounds.insert(key);
  }
  // A colour holding most of the ring in a letter's square is a ground under that letter,
  // however few letters stand on it.
  std::map<int, int> square;
  for (int top = -kLetterSize + kLetterStep; top < h; top += kLetterStep) {
    for (int left = -kLetterSize + kLetterStep; left < w; left += kLetterStep) {
      square.clear();
      int ring = 0;
      for (int y = std::max(top, 0); y < std::min(top + kLetterSize, h); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + kLetterSize, w); ++x) {
          if (distance[y * w + x] != m) continue;
          ++square[binOf(pixels[y * w + x])];
          ++ring;
        }
      }
      if (ring < kLeastLetterRing) continue;
      for (const auto& [key, count] : square) {
        if (3 * count >= 2 * ring) grounds.insert(key);
      }
    }
  }
  out.ratio = 1e9;
  for (const int key : grounds) {
    const auto& bin = bins[key];
    const Rgba ground{static_cast<uint8_t>(std::lround(bin[1] / bin[0])),
                      static_cast<uint8_t>(std::lround(bin[2] / bin[0])),
                      static_cast<uint8_t>(std::lround(bin[3] / bin[0])), 255};
    const double r = contrastRatio(out.ink, ground);
    if (r < out.ratio) {
      out.ratio = r;
      out.ground = ground;
    }
  }
  return out;
}

std::string contrastFault(const std::function<Rgba(int, int)>& at, const TextBox& box,
                          const Rgba& ink, int tolerance) {
  const TextContrast c = measureTextContrast(at, box, ink, tolerance);
  if (c.inkPixels < kLeastInk) {
    return "no ink near " + toString(ink) + " (" + std::to_string(c.inkPixels) + " pixels)";
  }
  if (c.ratio >= kReadableContrast) return "";
  return ratioText(c.ratio) + ": ink " + toString(c.ink) + " on " + toString(c.ground) + " (" +
         std::to_string(c.groundPixels) + " ground pixels)";
}

}  // namespace ovix_test
