/*
 * Checks how the platform sizes the screen: screenDiagonal maps a kind and code to a diagonal in
 * inches, and screenPpi divides the native pixel diagonal by it. Booting a PlatformHost as an
 * emulated model must then leave GameView::facts, ovix_System's screen size and density, and the
 * touch scale agreeing with what ovix_ScreenSetup chooses from the same native size and ppi.
 */
#include "platform/linux/ScreenFacts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ScreenSetup.h"
#include "engine/core/System.h"
#include "tests/support/PlatformHost.h"

namespace ovix_platform {
namespace {

TEST(ScreenFactsTest, DiagonalTable) {
  struct Case {
    int kind, code;
    float inches;
  };
  const Case cases[] = {
      {2, 0x401, 3.5f},  {2, 0x500, 4.0f},  {2, 0x6FF, 4.0f},  {2, 0x803, 4.0f},
      {2, 0x804, 4.0f},  {2, 0x802, 5.5f},  {2, 0x701, 5.5f},  {2, 0xA05, 5.5f},
      {2, 0x700, 4.7f},  {2, 0x901, 4.7f},  {2, 0xA01, 4.7f},  {2, 0xA04, 4.7f},
      {2, 0xA03, 5.8f},  {2, 0xA06, 5.8f},  {2, 0xB02, 5.85f}, {2, 0xB04, 6.46f},
      {2, 0xB06, 6.46f}, {2, 0xB08, 6.06f}, {2, 0xA00, 6.0f},  {2, 0xC01, 6.0f},
      {3, 0x205, 7.9f},  {3, 0x4FF, 7.9f},  {3, 0x607, 12.9f}, {3, 0x808, 12.9f},
      {3, 0x801, 11.0f}, {3, 0x804, 11.0f}, {3, 0x705, 9.7f},  {3, 0x204, 9.7f},
      {1, 0x401, 3.5f},  {1, 0x701, 4.0f},  {4, 0x501, 0.0f},  {5, 0, 0.0f},
  };
  for (const Case& c : cases) {
    // Exact float equality holds because the expected inches are the same literals the table
    // returns; a zero means no diagonal is known.
    EXPECT_EQ(screenDiagonal(c.kind, c.code), c.inches) << c.kind << " " << std::hex << c.code;
  }
}

TEST(ScreenFactsTest, PixelsPerInch) {
  // Worked: 2436² + 1125² = 7199721, whose root is about 2683.2 pixels; over 5.8 inches that is
  // about 462.6 ppi.
  EXPECT_EQ(screenPpi(2, 0xA03, 2436, 1125),
            std::sqrt(static_cast<float>(2436 * 2436 + 1125 * 1125)) / 5.8f);
  // With a zero diagonal, screenPpi falls back to 100 rather than dividing by zero.
  EXPECT_EQ(screenPpi(5, 0, 1920, 1080), 100.0f);  // no diagonal for other kinds
  EXPECT_EQ(screenPpi(4, 0x501, 1920, 1080), 100.0f);
}

// Render size, content scale and density for emulated models, through the demo
// bundle's screen profiles.
TEST(ScreenFactsTest, EmulatedModelsChooseThroughTheProfiles) {
  struct Case {
    const char* model;
    int nativeW, nativeH, kind, code;
  };
  const Case cases[] = {
      {"iPhone10,3", 2436, 1125, 2, 0xA03},
      {"iPad7,5", 2048, 1536, 3, 0x705},
      {"iPod7,1", 1136, 640, 1, 0x701},
      {"x86_64", 1920, 1080, 5, 0},
  };
  for (const Case& c : cases) {
    ovix_test::PlatformHost host;
    host.config.machineName = c.model;
    host.config.nativeWidth = c.nativeW;
    host.config.nativeHeight = c.nativeH;
    host.config.windowWidth = c.nativeW / 2;
    host.config.windowHeight = c.nativeH / 2;
    ASSERT_TRUE(host.boot());
    const ScreenFacts& f = GameView::facts;
    const float ppi = screenPpi(c.kind, c.code, c.nativeW, c.nativeH);
    EXPECT_EQ(f.ppi, ppi) << c.model;
    auto setup = make<ovix_ScreenSetup>();
    setup->initFields();
    setup->choose(c.nativeW, c.nativeH, ppi);
    // The render width is the profile's chosen width, or the native width when the setup chooses
    // none.
    EXPECT_EQ(f.renderWidth, setup->getWidth() > 0 ? setup->getWidth() : c.nativeW) << c.model;
    EXPECT_EQ(ovix_System::getScreenWidth(), f.renderWidth);
    EXPECT_EQ(ovix_System::getScreenHeight(), f.renderHeight);
    EXPECT_EQ(f.contentScale, static_cast<float>(f.renderWidth) / static_cast<float>(c.nativeW / 2));
    // Density scales with the render width: a render width of half the native width would halve
    // the ppi.
    EXPECT_EQ(ovix_System::getScreenDpi(),
              ppi * static_cast<float>(f.renderWidth) / static_cast<float>(c.nativeW));
    // Touch positions use the same scale, so they come out in render pixels.
    EXPECT_EQ(host.view().touches.scale, f.contentScale);
  }
}

}  // namespace
}  // namespace ovix_platform
