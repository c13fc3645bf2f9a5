// The scrolling band drawn on real GLES 3 through the headless platform host over a
// flat fill, with the demo bundle's two band pictures, at two screen sizes and two band
// sizes, also written as PNG files: after some frames each pixel of the band shows the
// opaque layer's picture at its scrolled row with the additive layer's row added on,
// and the pixels left of the band show the fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/core/Displayable.h"
#include "engine/graphics/GL.h"
#include "game/core/scene/ScrollingBand.h"
#include "tests/game/core/PictureSampling.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_test {
namespace {

constexpr jint kFill = static_cast<jint>(0xFF402018u);
constexpr int kFrames = 12;  // 44 pixels down: no whole number of either layer's bands

struct Case {
  int width, height;
  jint bandSize;
  int bandWidth;  // 340 pixels at sizes up to 248, in proportion above
};

// The case the next band application takes.
Case g_case{};

// A screen drawing the band over the fill each frame, sized as the menu would size it.
OVIX_REF(BandScreen, ovix_Displayable);
struct BandScreen : ovix_Displayable {
  using ref = BandScreen__ref;
  void paint() override {
    ovix_GL::setScissorEnabled(false);
    ovix_GL::clear(kFill);
    band->setBandSize(g_case.bandSize);
    band->drawBand();
    ++paints;
  }
  game_ScrollingBand__ref band;
  int paints = 0;
};

ovix_Displayable__ref makeBandScreen() {
  auto screen = make<BandScreen>();
  screen->band = make<game_ScrollingBand>();
  screen->band->start();
  return screen;
}

class BandScreenshotTest : public testing::TestWithParam<Case> {};

TEST_P(BandScreenshotTest, BandShowsBothLayersAtTheirScrolledRowsRightOfTheFill) {
  g_case = GetParam();
  const Case& c = g_case;
  ScreenshotHost shot(&makeBandScreen, c.width, c.height);
  ASSERT_TRUE(shot.boot());
  auto screen = ref_cast<BandScreen__ref>(ovix_Display::instance->getCurrentScreen());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(shot.runUntil([&] { return screen->paints >= kFrames; }, 2 * kFrames));
  ASSERT_TRUE(shot.capture("band-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                           "-" + std::to_string(c.bandSize)));

  const game_ScrollingBand& band = *screen->band;
  const int left = c.width - c.bandWidth;
  ASSERT_EQ(band.bandX, left * 0x10000);
  const ovix_bundle::Bitmap opaque = ovix_bundlegen::pinnedPicture(game_ScrollingBand::kOpaquePicture);
  const ovix_bundle::Bitmap additive =
      ovix_bundlegen::pinnedPicture(game_ScrollingBand::kAdditivePicture);
  // Both layers repeat every opaque tile height down the quad; the last paint drew at
  // the offset before its advance, layer A one period above it, layer B above by it.
  const double tile = opaque.height;
  const double period = band.period / 65536.0;
  const double offset =
      (band.scrollOffset - band.scrollSpeed + static_cast<double>(band.period)) / 65536.0;
  const double drawn = offset >= period ? offset - period : offset;
  for (int y = 1; y < c.height; y += 7) {
    const double rowA = (y + 0.5 - (drawn - period)) / tile;
    const double rowB = (y + 0.5 + drawn) / tile;
    const ColourRange expected =
        addClamped(sampleRangeAround(opaque, 0.5, rowA, 0.0, 1.0 / tile),
                   sampleRangeAround(additive, 0.5, rowB, 0.0, 1.0 / tile));
    for (const int x : {left + 4, left + c.bandWidth / 2, c.width - 3}) {
      const Rgba seen = shot.at(x, y);
      EXPECT_TRUE(within(seen, expected, 2))
          << "band at (" << x << ", " << y << "): " << toString(seen) << " not within "
          << toString(expected) << " (see " << shot.png << ")";
    }
    const Rgba fill{0x40, 0x20, 0x18, 0xFF};
    for (const int x : {2, left - 3}) {
      EXPECT_TRUE(near(shot.at(x, y), fill, 0))
          << "fill at (" << x << ", " << y << "): " << toString(shot.at(x, y)) << " (see "
          << shot.png << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BandScreenshotTest,
                         testing::Values(Case{960, 540, 100, 340}, Case{960, 540, 496, 680},
                                         Case{1280, 720, 100, 340}, Case{1280, 720, 496, 680}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height) + "_band" +
                                  std::to_string(info.param.bandSize);
                         });

}  // namespace
}  // namespace ovix_test
