// What the battle's screenshot tests share: the wide flag put back after the host (which
// forgets the game data), the colours a probe expects and the probes' check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/App.h"
#include "game/core/battle/BattleScreen.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TextContrast.h"

namespace ovix_test {

struct BattleRelease {
  ~BattleRelease() { game_App::wideScreen = false; }
};

inline Rgba opaque(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb), 0xFF};
}

// c times a tint channel by channel, as a vertex colour draws it.
inline Rgba tinted(uint32_t c, uint32_t tint) {
  const auto m = [](uint32_t a, uint32_t b) {
    return static_cast<uint8_t>(std::lround((a & 0xFF) * (b & 0xFF) / 255.0));
  };
  return {m(c >> 16, tint >> 16), m(c >> 8, tint >> 8), m(c, tint), 0xFF};
}

// A pixel of the captured picture that should hold a colour.
struct Probe {
  std::string what;
  int x, y;
  Rgba expected;
  int tolerance;
};

inline void expectProbes(const ScreenshotHost& shot, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_TRUE(near(shot.at(p.x, p.y), p.expected, p.tolerance))
        << p.what << " at " << p.x << ", " << p.y << ": " << toString(shot.at(p.x, p.y))
        << " not " << toString(p.expected) << " (see " << shot.png << ")";
  }
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double luminance(Rgba c) { return relativeLuminance(c); }

// The lightest pixel of the captured picture in [x0, x1) x [y0, y1).
inline Rgba lightest(const ScreenshotHost& shot, int x0, int y0, int x1, int y1) {
  Rgba best{0, 0, 0, 0xFF};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgba p = shot.at(x, y);
      if (luminance(p) > luminance(best)) best = p;
    }
  }
  return best;
}

}  // namespace ovix_test
