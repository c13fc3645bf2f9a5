// The demo scene drawn on real GLES 3 through the headless platform host, at two virtual
// sizes, also written as PNG files for a person to look at: chosen pixels show each
// child's picture, colour and place after the scene has settled, the game's title among
// them. And the screen dim over white on the headless renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Displayable.h"
#include "engine/core/Loadable.h"
#include "engine/core/System.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "game/core/scene/ScreenDim.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Exceptions.h"
#include "engine/core/Strings.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tests/game/core/PictureSampling.h"
#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

constexpr jint kBackground = static_cast<jint>(0xFF202830u);
constexpr int kUpdates = 30;  // every track of the demo scene holds still by then

// A screen playing the demo menu scene over a flat background.
OVIX_REF(SceneScreen, ovix_Displayable);
struct SceneScreen : ovix_Displayable {
  using ref = SceneScreen__ref;
  void update() override {
    if (updates < kUpdates) {
      timeline->update();
      ++updates;
    }
  }
  void paint() override {
    ovix_GL::setScissorEnabled(false);
    ovix_GL::clear(kBackground);
    timeline->paintChildren();
  }
  game_Timeline__ref timeline;
  int updates = 0;
};

// The screen over what the game's loading steps load before the game data (the fonts,
// the atlas with its quads, the bank), then the game data, with the scene started.
ovix_Displayable__ref makeSceneScreen() {
  loadBundleContent(ovix_build::bundleDir);
  auto screen = make<SceneScreen>();
  ovix_Loadable__ref scene = ovix_Loadable::get(ovix_bundlegen::kMenuSceneEntry);
  if (!isInstanceOf<game_Timeline>(scene)) throwNew<java_lang_IllegalStateException>();
  screen->timeline = ref_cast<game_Timeline__ref>(scene);
  screen->timeline->start();
  return screen;
}

struct Size {
  int width, height;
};

class SceneScreenshotTest : public testing::TestWithParam<Size> {};

// A point of the design screen as a point of the virtual screen, as the scene moves it.
struct Mapper {
  int width, height;
  int x(int designX) const { return designX * width / 1024; }
  int y(int designY) const { return designY * height / 600; }
};

TEST_P(SceneScreenshotTest, EachChildShowsItsPictureColourAndPlace) {
  const Size size = GetParam();
  ScreenshotHost shot(&makeSceneScreen, size.width, size.height);
  ASSERT_TRUE(shot.boot());
  auto screen = ref_cast<SceneScreen__ref>(ovix_Display::instance->getCurrentScreen());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(shot.runUntil([&] { return screen->updates == kUpdates; }, 2 * kUpdates));
  ASSERT_TRUE(shot.capture("demo-scene-" + std::to_string(size.width) + "x" +
                           std::to_string(size.height)));
  const auto at = [&](int vx, int vy) { return shot.at(vx, vy); };
  const std::string& png = shot.png;
  const Mapper design{size.width, size.height};
  struct Probe {
    const char* what;
    int x, y;  // virtual pixels
    Rgba expected;
    int tolerance;
  };
  // The slid square ends at the design (kSlideToX, kSlideY), kSlidSize pixels a side; the
  // light (32 a side, added on) lies over it; the knight stands at (200, 450), twice its
  // size, its torso 32 to 96 pixels above its feet.
  namespace demo = ovix_bundlegen;
  const auto rgb = [](uint32_t c) {
    return Rgba{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 0xFF};
  };
  const auto plus = [](uint32_t a, uint32_t b) {
    const auto channel = [&](int shift) {
      return static_cast<uint8_t>(std::min(0xFFu, ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)));
    };
    return Rgba{channel(16), channel(8), channel(0), 0xFF};
  };
  const int slidX = design.x(demo::kSlideToX), slidY = design.y(demo::kSlideY);
  const int lightX = design.x(demo::kLightX), lightY = design.y(demo::kLightY);
  const Probe probes[] = {
      {"slid square", slidX + 4, slidY + 4, rgb(demo::kSlidColour), 2},
      // Its far corner a little further in: the scaled picture's edge blends with the
      // backdrop over a few pixels.
      {"slid square, far corner", slidX + demo::kSlidSize - 6, slidY + demo::kSlidSize - 6, rgb(demo::kSlidColour), 2},
      {"light over the square", lightX + 16, lightY + 16, plus(demo::kSlidColour, demo::kLightColour), 2},
      {"knight's torso", design.x(200), design.y(450) - 64, {0x8A, 0x9A, 0xB0, 0xFF}, 8},
  };
  for (const Probe& p : probes) {
    const Rgba seen = at(p.x, p.y);
    EXPECT_TRUE(near(seen, p.expected, p.tolerance))
        << p.what << " at " << p.x << ", " << p.y << ": " << toString(seen) << " not "
        << toString(p.expected) << " (see " << png << ")";
  }

  // Behind everything the background scrolls: each pixel samples its picture at the
  // offset of the last paint, one period left of it, the picture scaled to the height.
  auto sky = ref_cast<game_ScrollingBackground__ref>(screen->timeline->getChild(0));
  ASSERT_TRUE(sky && sky->period > 0);
  const ovix_bundle::Bitmap picture =
      ovix_bundlegen::pinnedPicture(ovix_bundlegen::kMenuBackgroundPicture);
  const int tile = picture.width * (size.height + 2) / picture.height;
  const int64_t period = sky->period;
  const int64_t drawnOffset = ((sky->scrollOffset - int64_t{sky->scrollSpeed}) % period + period) % period;
  const double left = static_cast<double>(drawnOffset - period) / 65536.0;
  const double rows = size.height + 3;
  const auto backgroundAt = [&](int vx, int vy) {
    return sampleRangeAround(picture, (vx + 0.5 - left) / tile, (vy + 1.5) / rows, 1.0 / tile,
                             1.0 / rows);
  };
  // The faded square lets half of the background through; the blinking one is hidden;
  // the ring's first puff at (880 + 70, 280), its middle part centred there, adds its
  // sand colour times the ring's colour.
  const auto scaled = [](int channel, int by) { return static_cast<uint8_t>(channel * by / 255); };
  const uint32_t faded = demo::kFadedColour;
  const Rgba fade{scaled((faded >> 16) & 0xFF, 128), scaled((faded >> 8) & 0xFF, 128),
                  scaled(faded & 0xFF, 128), 0};
  const int fadedX = design.x(demo::kFadedX) + 24, fadedY = design.y(demo::kFadedY) + 24;
  const int blinkX = design.x(demo::kBlinkX) + 24, blinkY = design.y(demo::kBlinkY) + 24;
  const uint32_t ring = ovix_bundlegen::kRingColour;
  const Rgba puff{scaled(0xC8, (ring >> 16) & 0xFF), scaled(0xB8, (ring >> 8) & 0xFF),
                  scaled(0x98, ring & 0xFF), 0};
  const int puffX = static_cast<int>(int64_t{size.width} * ovix_bundlegen::kRingX / 1024 +
                                     size.width * ovix_bundlegen::kRingRadius / 1024);
  const int puffY = design.y(ovix_bundlegen::kRingY);
  struct RangeProbe {
    const char* what;
    int x, y;
    ColourRange expected;
    int tolerance;
  };
  const RangeProbe rangeProbes[] = {
      {"empty corner", 4, 4, backgroundAt(4, 4), 2},
      {"empty middle", size.width / 2, 8, backgroundAt(size.width / 2, 8), 2},
      {"hidden square", blinkX, blinkY, backgroundAt(blinkX, blinkY), 2},
      {"faded square", fadedX, fadedY, blendOver(backgroundAt(fadedX, fadedY), 127.0 / 255, fade), 3},
      {"ring of light", puffX, puffY, addClamped(backgroundAt(puffX, puffY), {puff, puff}), 5},
  };
  for (const RangeProbe& p : rangeProbes) {
    const Rgba seen = at(p.x, p.y);
    EXPECT_TRUE(within(seen, p.expected, p.tolerance))
        << p.what << " at " << p.x << ", " << p.y << ": " << toString(seen) << " not within "
        << toString(p.expected) << " (see " << png << ")";
  }

  // The title, centred across the bottom at its own size: its letters' colour where the
  // picture shows the letters all round a point, the background where it is clear all
  // round.
  const ovix_bundle::Bitmap title = demo::titlePicture();
  const int titleX = design.x((1024 - title.width) / 2), titleY = design.y(demo::kTitleY);
  const auto kind = [&](int px, int py) {  // 1 letter, 0 clear, -1 an edge
    int letter = 0, clear = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const uint8_t* v = title.at(px + dx, py + dy);
        const uint32_t argb = uint32_t{v[3]} << 24 | uint32_t{v[0]} << 16 | uint32_t{v[1]} << 8 | v[2];
        letter += argb == demo::kTitleColour ? 1 : 0;
        clear += v[3] == 0 ? 1 : 0;
      }
    }
    return letter == 9 ? 1 : clear == 9 ? 0 : -1;
  };
  int letters = 0, clear = 0;
  for (int py = 1; py + 1 < title.height; py += 3) {
    for (int px = 1; px + 1 < title.width; px += 3) {
      const int k = kind(px, py);
      const int x = titleX + px, y = titleY + py;
      if (k == 1) {
        ++letters;
        EXPECT_TRUE(near(at(x, y), rgb(demo::kTitleColour), 3)) << "the title's letters at " << x << ", " << y;
      } else if (k == 0) {
        ++clear;
        EXPECT_TRUE(within(at(x, y), backgroundAt(x, y), 2)) << "beside the title at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(letters, 50);
  EXPECT_GT(clear, 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SceneScreenshotTest,
                         testing::Values(Size{1024, 600}, Size{1280, 720}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

class ScreenDimPixelTest : public RealScreenTest {};

TEST_F(ScreenDimPixelTest, DimOverWhiteLeavesAboutAFifthOfTheLight) {
  auto dim = make<game_ScreenDim>();
  dim->colour = static_cast<jint>(0xC8000000u);
  ovix_GL::clear(-1);
  dim->paint();
  EXPECT_TRUE(near(context->pixel(80, 60), Rgba{55, 55, 55, 255}, 1)) << toString(context->pixel(80, 60));
  EXPECT_TRUE(near(context->pixel(0, HeadlessGL::kHeight - 1), Rgba{55, 55, 55, 255}, 1));
  dim->colour = 0;  // fully transparent: nothing changes
  ovix_GL::clear(-1);
  dim->paint();
  EXPECT_TRUE(near(context->pixel(80, 60), Rgba{255, 255, 255, 255}, 0));
}

}  // namespace
}  // namespace ovix_test
