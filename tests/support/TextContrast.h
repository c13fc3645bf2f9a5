// Whether a text reads, measured from a picture: the contrast ratio (relative luminance
// of sRGB colours, (lighter + 0.05) / (darker + 0.05)) between the text's ink and what
// lies round its letters. The ground is read a few pixels out from the ink, past the
// letters' soft edge and a thin rim: a rim of a pixel is part of the letter, a wide one
// (a halo) is what the letter stands on. Only what lies inside the text's box can be
// ink; round it, whatever the colour, is ground, and the worst ground under any one
// letter decides.
#pragma once

#include <functional>
#include <string>

#include "tests/support/HeadlessGL.h"

namespace ovix_test {

// The least ratio a text a player must read keeps.
inline constexpr double kReadableContrast = 4.5;

double relativeLuminance(const Rgba& c);
double contrastRatio(const Rgba& a, const Rgba& b);

// A rectangle of the picture: [left, right) by [top, bottom).
struct TextBox {
  int left, top, right, bottom;
};

struct TextContrast {
  // The ratio against the least contrasting of the colours that cover a good share of
  // the ground round the letters, or most of it round any one letter.
  double ratio = 0;
  int inkPixels = 0;
  int groundPixels = 0;
  Rgba ink{};     // the ink's colour where the letters are solid
  Rgba ground{};  // the ground at that ratio
};

// The text drawn in `ink` (pixels within `tolerance` of it on every channel) inside
// `box` of the picture that `at` reads.
TextContrast measureTextContrast(const std::function<Rgba(int, int)>& at, const TextBox& box,
                                 const Rgba& ink, int tolerance = 40);

// Empty when the text reads (kReadableContrast or better), else what was measured.
std::string contrastFault(const std::function<Rgba(int, int)>& at, const TextBox& box,
                          const Rgba& ink, int tolerance = 40);

}  // namespace ovix_test
