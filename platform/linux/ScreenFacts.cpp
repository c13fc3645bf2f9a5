/*
 * Derives a device's screen facts from its kind and model code. A fixed table gives the diagonal
 * in inches, and the diagonal in pixels divided by it gives the pixel density. The engine's screen
 * set-up then picks the render size from the physical size and that density. The content scale and
 * the render density follow from the render width.
 */
#include "platform/linux/ScreenFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ScreenSetup.h"
#include "runtime/Arith.h"

namespace ovix_platform {

namespace {
bool in(int code, int lo, int hi) { return code >= lo && code <= hi; }
bool any(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}
}  // namespace

float screenDiagonal(int kind, int code) {
  switch (kind) {
    case 2:  // iPhone
      // The tests run in order and the first match wins, so 0x701 gives 5.5 although it is below
      // 0xA00, and 0x803 gives 4.0.
      if (code < 0x500) return 3.5f;
      if (in(code, 0x500, 0x6FF) || any(code, {0x803, 0x804})) return 4.0f;
      if (any(code, {0x701, 0x802, 0x902, 0x904, 0xA02, 0xA05})) return 5.5f;
      if (code < 0xA00 || any(code, {0xA01, 0xA04})) return 4.7f;
      if (any(code, {0xA03, 0xA06})) return 5.8f;
      if (code == 0xB02) return 5.85f;
      if (any(code, {0xB04, 0xB06})) return 6.46f;
      if (code == 0xB08) return 6.06f;
      return 6.0f;
    case 3:  // iPad
      if (in(code, 0x205, 0x2FF) || in(code, 0x404, 0x4FF)) return 7.9f;
      if (any(code, {0x607, 0x608, 0x701, 0x702}) || in(code, 0x805, 0x808)) return 12.9f;
      if (in(code, 0x801, 0x804)) return 11.0f;
      return 9.7f;
    case 1:  // iPod
      return code < 0x500 ? 3.5f : 4.0f;
    default:
      return 0.0f;
  }
}

float screenPpi(int kind, int code, int w, int h) {
  const float inches = screenDiagonal(kind, code);
  // An unknown kind has no diagonal; 100 is returned rather than dividing by zero.
  if (inches == 0.0f) return 100.0f;
  // 32-bit sum of squares, as the profile content was tuned with; wraps for absurd sizes
  // (the build uses -fwrapv) rather than failing.
  const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(w) * static_cast<uint32_t>(w) +
                                           static_cast<uint32_t>(h) * static_cast<uint32_t>(h));
  // Example: 1334x750 with 4.7 inches sums to 2342056, whose root of 1530.4 gives about 325.6 ppi.
  return std::sqrt(static_cast<float>(sum)) / inches;
}

ScreenFacts computeScreenFacts(int kind, int code, int nativeW, int nativeH, int boundsW,
                               int boundsH) {
  ScreenFacts f;
  // The sides are sorted, so portrait and landscape input give the same landscape facts.
  f.nativeWidth = std::max(nativeW, nativeH);
  f.nativeHeight = std::min(nativeW, nativeH);
  f.ppi = screenPpi(kind, code, f.nativeWidth, f.nativeHeight);
  auto setup = make<ovix_ScreenSetup>();
  setup->initFields();
  setup->choose(f.nativeWidth, f.nativeHeight, f.ppi);
  f.renderWidth = setup->getWidth();
  f.renderHeight = setup->getHeight();
  // A profile table that chose nothing usable leaves the physical size.
  if (f.renderWidth <= 0 || f.renderHeight <= 0) {
    f.renderWidth = f.nativeWidth;
    f.renderHeight = f.nativeHeight;
  }
  const int boundsMax = std::max(boundsW, boundsH);
  // Example: a render width of 1334 in bounds of 667x375 gives a scale of 2.0; zero bounds give 1.
  f.contentScale = boundsMax > 0 ? static_cast<float>(f.renderWidth) / static_cast<float>(boundsMax)
                                 : 1.0f;
  // The density scaled to the render width: when the render size is the physical size, it equals
  // ppi.
  f.renderDpi = f.nativeWidth > 0 ? f.ppi * static_cast<float>(f.renderWidth) /
                                        static_cast<float>(f.nativeWidth)
                                  : f.ppi;
  return f;
}

}  // namespace ovix_platform
