// Images, regions, frame shapes and clipping on real GLES 3 (headless): the pixels that
// land are the ones the engine means. The virtual screen equals the surface here.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/graphics/FrameShape.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "platform/linux/files/FilesConfig.h"
#include "engine/graphics/GLNatives.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

constexpr jint kOpaqueBlack = static_cast<jint>(0xFF000000);

class Graphics2DRealGLTest : public RealScreenTest {
 protected:
  void SetUp() override {
    RealScreenTest::SetUp();
    ovix_GL::clear(kOpaqueBlack);
  }
};

TEST_F(Graphics2DRealGLTest, AnAnchoredImageAndASubImage) {
  auto texture = quadrantTexture();
  auto image = make<ovix_Image>();
  image->set(0, 0, 2, 2, texture);
  // A sub-image shows only its own texel.
  auto green = image->getSubImage(1, 0, 1, 1);
  image->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter, 50, 50);
  EXPECT_EQ(context->error(), 0u);
  // The 2 x 2 image centred on (50, 50) covers (49, 49)-(51, 51).
  expectPixel(49, 49, {255, 0, 0, 255});
  expectPixel(50, 49, {0, 255, 0, 255});
  expectPixel(49, 50, {0, 0, 255, 255});
  expectPixel(50, 50, {255, 255, 255, 255});
  expectPixel(48, 49, {0, 0, 0, 255});
  expectPixel(52, 50, {0, 0, 0, 255});
  green->drawAnchored(0, 10, 10);
  expectPixel(10, 10, {0, 255, 0, 255});
  expectPixel(11, 10, {0, 0, 0, 255});
}

// The demo bundle's image atlas: its page decodes into a texture and its frames draw
// their pictures (the plain white square and the blue diamond at their demo numbers).
TEST_F(Graphics2DRealGLTest, TheDemoImageAtlasDraws) {
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  ovix_Image::loadAtlas(true);
  ovix_platform::filesConfig().resourcesFolder.clear();
  auto white = ovix_Image::get(ovix_bundlegen::kImageWhite);
  auto diamond = ovix_Image::get(ovix_bundlegen::kImageDiamond);
  ASSERT_TRUE(white);
  ASSERT_TRUE(diamond);
  EXPECT_EQ(white->width, 8);
  white->drawAnchored(0, 10, 10);
  diamond->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter, 100, 60);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(10, 10, {255, 255, 255, 255});
  expectPixel(17, 17, {255, 255, 255, 255});
  expectPixel(18, 18, {0, 0, 0, 255});
  expectPixel(100, 66, {0x2A, 0x6C, 0xE0, 255});  // below the diamond's light facet
  expectPixel(72, 34, {0, 0, 0, 255});             // its transparent corner
  ovix_Image::atlas = nullptr;
  ovix_SpriteSheet::sheets = nullptr;
}

TEST_F(Graphics2DRealGLTest, ARegionAndAnEmptyClip) {
  auto texture = quadrantTexture();
  auto big = make<ovix_Image>();
  big->set(0, 0, 2, 2, texture);
  // Only the bottom-right texel (white) of the image drawn at (30, 30) - (1, 1).
  big->drawRegion(1, 1, 1, 1, 30, 30);
  expectPixel(30, 30, {255, 255, 255, 255});
  expectPixel(29, 29, {0, 0, 0, 255});
  expectPixel(29, 30, {0, 0, 0, 255});
  EXPECT_FALSE(ovix_GL::scissorEnabled);

  // A clip off the screen lets nothing through, whatever box was in force.
  ovix_Graphics2D::setClip(0, 0, 80, 60);
  ovix_Graphics2D::setClip(500, 500, 10, 10);
  ovix_Graphics2D::fillRect(static_cast<jint>(0xFF00FF00), 0, 0, HeadlessGL::kWidth,
                            HeadlessGL::kHeight);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(10, 10, {0, 0, 0, 255});
  expectPixel(100, 100, {0, 0, 0, 255});
  // And a clip within the screen cuts a filled rectangle.
  ovix_Graphics2D::setClip(60, 40, 20, 10);
  ovix_Graphics2D::fillRect(static_cast<jint>(0xFF00FF00), 0, 0, HeadlessGL::kWidth,
                            HeadlessGL::kHeight);
  ovix_Graphics2D::resetClip();
  expectPixel(61, 41, {0, 255, 0, 255});
  expectPixel(78, 48, {0, 255, 0, 255});
  expectPixel(59, 41, {0, 0, 0, 255});
  expectPixel(61, 51, {0, 0, 0, 255});
}

TEST_F(Graphics2DRealGLTest, AFrameShapeCoversOnlyItsBorder) {
  auto frame = make<ovix_FrameShape>();
  frame->init(100, 40, 4);
  frame->color = static_cast<jint>(0xFFFF0000);
  frame->draw(80, 60, ovix_Drawable::kHCenter | ovix_Drawable::kVCenter);
  EXPECT_EQ(context->error(), 0u);
  // The rectangle (30, 40)-(130, 80): bands 4 pixels thick.
  const int border[][2] = {{31, 41}, {80, 42}, {128, 60}, {80, 78}, {32, 60}, {129, 79}};
  for (const auto& p : border) expectPixel(p[0], p[1], {255, 0, 0, 255});
  const int inside[][2] = {{80, 60}, {35, 45}, {125, 75}, {29, 60}, {80, 81}, {131, 60}};
  for (const auto& p : inside) expectPixel(p[0], p[1], {0, 0, 0, 255});
}

}  // namespace
}  // namespace ovix_test
