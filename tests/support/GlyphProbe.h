// How a screenshot test finds a button or switch of the demo content on the screen: its
// picture's flat colour just inside a corner, and its glyph's light ink over a good part
// of the middle.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "tests/support/HeadlessGL.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {

// Empty when the picture, drawn with its top-left corner at (left, top) of the screen
// that `at` reads (virtual pixels), shows its flat colour and its glyph; else what is
// missing.
inline std::string glyphFault(const std::function<Rgba(int, int)>& at, int left, int top,
                              const ovix_bundlegen::NamedPicture& p) {
  const unsigned c = p.centre;
  const Rgba flat{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                  static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)};
  const int inset = ovix_bundlegen::kFlatInset, margin = ovix_bundlegen::kGlyphMargin;
  const Rgba corner = at(left + inset, top + inset);
  if (!near(corner, flat, 3)) return "corner " + toString(corner) + ", not " + toString(flat);
  // The glyph stands in the largest square its margins leave, centred; the glyphs cover
  // an eighth of it or more, a flat picture none.
  const int side = std::min(p.width, p.height) - 2 * margin;
  const int x0 = left + (p.width - side) / 2, y0 = top + (p.height - side) / 2;
  int ink = 0;
  for (int y = y0; y < y0 + side; ++y) {
    for (int x = x0; x < x0 + side; ++x) {
      const Rgba v = at(x, y);
      ink += v.r > 0xE8 && v.g > 0xE8 && v.b > 0xE8 ? 1 : 0;
    }
  }
  if (ink * 8 < side * side) {
    return "glyph " + std::to_string(ink) + " light pixels of " + std::to_string(side * side);
  }
  return "";
}

}  // namespace ovix_test
