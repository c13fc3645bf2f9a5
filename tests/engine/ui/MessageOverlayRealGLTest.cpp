// The overlay's veil on real GLES 3 (headless): premultiplied black at alpha 0xA0 over
// white leaves 255 x (1 - 160 / 255), about 95, in every channel.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/ui/MessageOverlay.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class MessageOverlayRealGLTest : public RealRendererTest {
 protected:
  void SetUp() override {
    RealRendererTest::SetUp();
    ovix_Display::virtualWidth = ovix_Display::screenWidth = HeadlessGL::kWidth;
    ovix_Display::virtualHeight = ovix_Display::screenHeight = HeadlessGL::kHeight;
    ovix_Graphics2D::init();
  }
  void TearDown() override {
    ovix_Display::virtualWidth = ovix_Display::screenWidth = 0;
    ovix_Display::virtualHeight = ovix_Display::screenHeight = 0;
    RealRendererTest::TearDown();
  }
};

TEST_F(MessageOverlayRealGLTest, TheVeilDimsWhiteToAbout95) {
  ovix_GL::clear(-1);
  auto overlay = make<ovix_MessageOverlay>(nullptr);  // no font: the veil alone
  overlay->paint();
  EXPECT_EQ(context->error(), 0u);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}}) {
    EXPECT_TRUE(near(context->pixel(x, y), Rgba{95, 95, 95, 255}, 1))
        << "at (" << x << ", " << y << "): " << toString(context->pixel(x, y));
  }
}

}  // namespace
}  // namespace ovix_test
