/*
 * Gives reference colours for the pixel tests: sampleRepeat filters one point bilinearly with
 * wrap-around, sampleRangeAround gathers its samples over a grid into a per-channel range, and
 * addClamped and blendOver turn such ranges into what additive or blended drawing would give, for
 * within to check a drawn pixel against.
 */
#include "tests/game/core/PictureSampling.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ovix_test {
namespace {

// Also right for negative indices: wrap(-1, 8) gives ((-1) + 8) % 8 = 7, where -1 % 8 alone would
// stay -1.
int wrap(int i, int n) { return ((i % n) + n) % n; }

// Rounds to the nearest integer and saturates, so a sum such as 200 + 100 gives 255.
uint8_t channel(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Rgba sampleRepeat(const ovix_bundle::Bitmap& picture, double u, double v) {
  // The half-texel shift puts texel centres on integers: with width 4, u = 0 gives s = -0.5, x0 =
  // -1, fx = 0.5, half the last column and half the first.
  const double s = u * picture.width - 0.5;
  const double t = v * picture.height - 0.5;
  const int x0 = static_cast<int>(std::floor(s));
  const int y0 = static_cast<int>(std::floor(t));
  const double fx = s - x0, fy = t - y0;
  double out[4] = {};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      // The four bilinear weights always sum to 1.
      const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const uint8_t* p =
          picture.at(wrap(x0 + dx, picture.width), wrap(y0 + dy, picture.height));
      for (int c = 0; c < 4; ++c) out[c] += w * p[c];
    }
  }
  return {channel(out[0]), channel(out[1]), channel(out[2]), channel(out[3])};
}

ColourRange sampleRangeAround(const ovix_bundle::Bitmap& picture, double u, double v, double du,
                              double dv) {
  // Starts inverted so the first sample sets both ends.
  ColourRange r{{255, 255, 255, 255}, {0, 0, 0, 0}};
  constexpr int kSteps = 4;
  for (int i = -kSteps; i <= kSteps; ++i) {
    for (int j = -kSteps; j <= kSteps; ++j) {
      // i and j run from -4 to 4: 81 samples in quarter steps of du and dv.
      const Rgba c = sampleRepeat(picture, u + du * i / kSteps, v + dv * j / kSteps);
      r.lo = {std::min(r.lo.r, c.r), std::min(r.lo.g, c.g), std::min(r.lo.b, c.b),
              std::min(r.lo.a, c.a)};
      r.hi = {std::max(r.hi.r, c.r), std::max(r.hi.g, c.g), std::max(r.hi.b, c.b),
              std::max(r.hi.a, c.a)};
    }
  }
  return r;
}

ColourRange addClamped(const ColourRange& a, const ColourRange& b) {
  const auto add = [](const Rgba& x, const Rgba& y) {
    return Rgba{channel(x.r + y.r), channel(x.g + y.g), channel(x.b + y.b), channel(x.a + y.a)};
  };
  return {add(a.lo, b.lo), add(a.hi, b.hi)};
}

ColourRange blendOver(const ColourRange& below, double keep, Rgba add) {
  const auto blend = [&](const Rgba& x) {
    // Alpha is kept as it was below.
    return Rgba{channel(x.r * keep + add.r), channel(x.g * keep + add.g),
                channel(x.b * keep + add.b), x.a};
  };
  return {blend(below.lo), blend(below.hi)};
}

bool within(const Rgba& c, const ColourRange& r, int tolerance) {
  const auto in = [&](int v, int lo, int hi) { return v >= lo - tolerance && v <= hi + tolerance; };
  // Alpha is not compared.
  return in(c.r, r.lo.r, r.hi.r) && in(c.g, r.lo.g, r.hi.g) && in(c.b, r.lo.b, r.hi.b);
}

std::string toString(const ColourRange& r) { return toString(r.lo) + " to " + toString(r.hi); }

}  // namespace ovix_test
