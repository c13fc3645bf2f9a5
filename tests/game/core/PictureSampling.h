// What real GL should show of a picture: a reference for the pixel tests of the scene's
// scrolling widgets, which compute where each pixel of the screen samples a picture and
// compare what the rasteriser drew with the picture itself.
#pragma once

#include "tests/support/HeadlessGL.h"
#include "tools/bundle/Bitmap.h"

namespace ovix_test {

// The least and the most of each channel.
struct ColourRange {
  Rgba lo, hi;
};

// What GL's linear filter with repeat in both directions makes of an opaque picture at
// texture coordinates (u, v), 1.0 being the picture's size.
Rgba sampleRepeat(const ovix_bundle::Bitmap& picture, double u, double v);
// The range of the samples within `du` and `dv` of (u, v): what a pixel there may show,
// whatever the rasteriser's rounding of its place and of the filter's weights.
ColourRange sampleRangeAround(const ovix_bundle::Bitmap& picture, double u, double v, double du,
                              double dv);
// Each channel of both ends plus the other's, clamped at 255, as additive drawing adds.
ColourRange addClamped(const ColourRange& a, const ColourRange& b);
// Both ends scaled by `keep` (0 to 1) and `add` added: blending over the range.
ColourRange blendOver(const ColourRange& below, double keep, Rgba add);
bool within(const Rgba& c, const ColourRange& r, int tolerance);
std::string toString(const ColourRange& r);

}  // namespace ovix_test
