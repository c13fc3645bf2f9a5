// The info popup and the slideshow drawn on real GLES 3 through the headless platform
// host, from the demo bundle, at a virtual 960 x 600; the frames are also written as PNG
// files for a person to look at. The popup shows the introduction over the placeholder
// first screen: chosen pixels show the dim outside the frame and the frame's rim and
// card in their place. The slideshow is caught in the middle of a cross-fade.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/ui/Container.h"
#include "engine/ui/UITheme.h"
#include "game/core/BootTheme.h"
#include "game/core/GameObjects.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/SlideshowScreen.h"
#include "platform/linux/Png.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PlaceholderScreen.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 600;

// The application of the test: the game's loading steps in brief (the fonts, the atlas,
// the game data, the boot theme), then the placeholder first screen.
OVIX_REF(PagesApp, ovix_Display);
struct PagesApp : ovix_Display {
  using ref = PagesApp__ref;
  void start() override {
    ovix_Display::start();
    setupScreen();
    make<game_BootTheme>();
    loadBundleContent(ovix_build::bundleDir);
    game_BootTheme::initTheme();
    auto screen = make<PlaceholderScreen>();
    screen->setActive(true);
    setCurrentRaw(screen);
    screen->setPaused(false);
  }
  ovix_Loadable__ref createObject(jint typeId) override { return createGameObject(typeId); }
  void setupScreen() override { setVirtualSize(kWidth, kHeight); }
};

ovix_EventSource__ref createPagesApp() { return make<PagesApp>(); }

class PagesScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    host.config.windowWidth = host.config.nativeWidth = kWidth;
    host.config.windowHeight = host.config.nativeHeight = kHeight;
  }

  PlaceholderScreen__ref placeholder() {
    return ref_cast<PlaceholderScreen__ref>(ovix_Display::instance->getCurrentScreen());
  }

  // The frame read back and written as a PNG; its pixels at virtual points.
  struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string png;
    Rgba at(int x, int y) const {
      const int px = x * width / kWidth, py = y * height / kHeight;
      const size_t i = (static_cast<size_t>(py) * width + px) * 4;
      return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
  };
  Frame capture(const std::string& name) {
    Frame f;
    EXPECT_TRUE(host.view().readPixels(f.rgba, f.width, f.height));
    std::filesystem::create_directories(ovix_build::screenshotDir);
    f.png = std::string(ovix_build::screenshotDir) + "/" + name + ".png";
    EXPECT_TRUE(ovix_platform::writePng(f.png, f.width, f.height, f.rgba)) << f.png;
    return f;
  }

  ScopedHostApplication application{&createPagesApp};
  PlatformHost host;
};

// c over black at alpha 160 of 255, as premultiplied blending gives it.
Rgba dimmed(uint32_t rgb) {
  const auto d = [](uint32_t c) { return static_cast<uint8_t>((c & 0xFF) * 95 / 255); };
  return {d(rgb >> 16), d(rgb >> 8), d(rgb), 0xFF};
}

Rgba opaque(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb), 0xFF};
}

TEST_F(PagesScreenshotTest, ThePopupDimsThePlaceholderAndFramesTheFirstPage) {
  ASSERT_TRUE(host.boot());
  HostContentRelease release;
  host.frames(3);
  placeholder()->onButton(PlaceholderScreen::kShowPages, nullptr);
  const game_InfoPopup& popup = *placeholder()->popup;
  ASSERT_TRUE(popup.active);
  host.frames(3);
  const Frame f = capture("info-popup");

  const int frameLeft = (kWidth - ovix_bundlegen::kPopupFrameWidth) / 2;
  const int frameRight = frameLeft + ovix_bundlegen::kPopupFrameWidth;
  const int frameTop = (kHeight - popup.height) / 2;
  const int middle = frameTop + popup.height / 2;
  const Rgba background = dimmed(game_BootTheme::kBackground);
  struct Probe {
    const char* what;
    int x, y;
    Rgba expected;
  };
  // The card's rim is 4 pixels wide, then 4 of a darker border, then the card.
  const Probe probes[] = {
      {"dim, top left", 20, 20, background},
      {"dim, left of the frame", frameLeft - 3, middle, background},
      {"dim, right of the frame", frameRight + 2, middle, background},
      {"dim, above the frame", kWidth / 2, frameTop - 3, background},
      {"dim, below the frame", kWidth / 2, frameTop + popup.height + 2, background},
      {"rim, left", frameLeft + 1, middle, opaque(ovix_bundlegen::kPopupFrameRim & 0xFFFFFF)},
      {"rim, right", frameRight - 2, middle, opaque(ovix_bundlegen::kPopupFrameRim & 0xFFFFFF)},
      {"rim, top", frameLeft + 40, frameTop + 1, opaque(ovix_bundlegen::kPopupFrameRim & 0xFFFFFF)},
      {"border, left", frameLeft + 5, middle, opaque(ovix_bundlegen::kPopupFrameBorder & 0xFFFFFF)},
      {"card, left", frameLeft + 10, middle, opaque(ovix_bundlegen::kPopupFrameCard & 0xFFFFFF)},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(near(f.at(p.x, p.y), p.expected, 2))
        << p.what << " at " << p.x << ", " << p.y << ": " << toString(f.at(p.x, p.y)) << " not "
        << toString(p.expected) << " (see " << f.png << ")";
  }
  // The page's texts: light pixels inside its bounds.
  const ovix_Container& view = *popup.pageView;
  int light = 0;
  for (int y = view.getY(); y < view.getY() + view.getHeight(); ++y) {
    for (int x = view.getX(); x < view.getX() + view.getWidth(); ++x) {
      const Rgba p = f.at(x, y);
      light += p.r > 200 && p.g > 180 ? 1 : 0;
    }
  }
  EXPECT_GT(light, 200) << "see " << f.png;
}

TEST_F(PagesScreenshotTest, TheSlideshowCrossFadesItsFirstTwoPictures) {
  ASSERT_TRUE(host.boot());
  HostContentRelease release;
  host.frames(3);
  placeholder()->onButton(PlaceholderScreen::kShowSlideshow, nullptr);
  auto slideshow = ref_cast<game_SlideshowScreen__ref>(
      ovix_Loadable::get(PlaceholderScreen::kSlideshowEntry));
  for (int i = 0; i < 60 && !slideshow->isSettled(); ++i) host.frames(1);
  ASSERT_TRUE(slideshow->isSettled());
  ASSERT_EQ(ovix_Display::instance->getCurrentScreen().get(), slideshow.get());

  // A point of the pictures off their lighter stripes (480 x 270, centred).
  const int x = kWidth / 2, y = kHeight / 2 + 10;
  const Rgba first = host.pixel(x, y);
  slideshow->advance();
  host.frames(7);
  ASSERT_TRUE(slideshow->fading);
  const int t = slideshow->fadeLevel - game_SlideshowScreen::kFadeStep;
  const Frame f = capture("slideshow-fade");
  const Rgba mid = f.at(x, y);
  host.frames(13);
  ASSERT_FALSE(slideshow->fading);
  const Rgba second = host.pixel(x, y);
  EXPECT_FALSE(near(first, second, 40)) << "two different pictures";

  // The outgoing picture is drawn at 255 - t, the incoming one over it at t, each a
  // premultiplied white tint: the outgoing one's light is taken down twice.
  const auto blend = [t](uint8_t out, uint8_t in) {
    return static_cast<uint8_t>((in * t + out * (255 - t) * (255 - t) / 255.0) / 255.0 + 0.5);
  };
  const Rgba expected{blend(first.r, second.r), blend(first.g, second.g), blend(first.b, second.b),
                      0xFF};
  EXPECT_TRUE(near(mid, expected, 3)) << "fade level " << t << ": " << toString(mid) << " not "
                                      << toString(expected) << " (see " << f.png << ")";
  EXPECT_TRUE(near(f.at(10, 10), Rgba{0, 0, 0, 0xFF}, 0)) << "the background around them";
}

}  // namespace
}  // namespace ovix_test
