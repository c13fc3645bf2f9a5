// The animation bank drawn on real GLES 3 (Mesa llvmpipe, headless): a child part
// follows its parent's rotation from frame to frame. Pixels are read inside solid
// regions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Texture.h"
#include "platform/linux/files/FilesConfig.h"
#include "engine/graphics/GLNatives.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_bundle::AnimationBankContent;
using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;
using ovix_bundle::ChannelType;

class AnimationRealGLTest : public RealRendererTest {
 protected:
  void TearDown() override {
    clearAnimationBank();
    RealRendererTest::TearDown();
  }

  // A 64 x 64 page of opaque white, so that each part shows its own colour.
  static ovix_Texture__ref whitePage() {
    auto texture = ovix_GL::createTexture(64, 64, ovix_TextureFormat::kRgba);
    byte__array__ref pixels = newByteArray(64 * 64 * 4);
    std::memset(pixels->data, 0xFF, 64 * 64 * 4);
    texture->bind();
    nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, 64, 64, 0x1908, 0x1401, pixels);
    ovix_Texture::unbind();
    return texture;
  }

  void expectPixel(int x, int y, Rgba expected) {
    Rgba actual = context->pixel(x, y);
    EXPECT_TRUE(near(actual, expected, 2)) << "at (" << x << ", " << y << "): " << toString(actual)
                                           << ", expected " << toString(expected);
  }
};

TEST_F(AnimationRealGLTest, ChildFollowsItsParentsRotation) {
  // Sheet frame 0: a 32 x 8 bar; 1: an 8 x 8 square.
  installAnimationAtlas({{0, 0, 0, 32, 8}, {0, 0, 16, 8, 8}}, {{64, 64}}, whitePage());
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 2};
  // A red bar from its left end, turning from 0 to 90 degrees; a green square at 40
  // pixels along it.
  AnimationPart bar{.sheetFrame = 0, .pivotY = 4, .colour = 0xFFFF0000};
  bar.channels = {{ChannelType::Rotation, {{0, 0}, {1, 90 << 16}}}};
  AnimationPart square{
      .parent = 0, .sheetFrame = 1, .pivotX = 4, .pivotY = 4, .colour = 0xFF00FF00, .x = 40 << 16};
  a.parts = {bar, square};
  bank.animations.push_back(a);
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(0);
  auto t = make<ovix_AffineFP>();
  t->setTranslation(60 << 16, 30 << 16);

  const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  ovix_GL::clear(static_cast<jint>(0xFF000000));
  anim->drawFrame(0, t);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(75, 30, red);
  expectPixel(100, 30, green);
  expectPixel(60, 70, black);

  // Rotated by 90 degrees (y grows downwards): the bar hangs down and the square follows.
  ovix_GL::clear(static_cast<jint>(0xFF000000));
  anim->drawFrame(1, t);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(60, 45, red);
  expectPixel(60, 70, green);
  expectPixel(100, 30, black);
  expectPixel(75, 30, black);
}

// The demo bundle's bank: it loads with its sheet's page, the knight's first idle frame
// shows its torso (the picture's grey-blue inside) where the parts put it, the item
// icons hold their six quads, and the battle's field effects end.
TEST_F(AnimationRealGLTest, TheDemoBankLoadsAndDraws) {
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  ovix_Animation::load(true);
  ovix_platform::filesConfig().resourcesFolder.clear();
  using namespace ovix_bundlegen;
  ASSERT_EQ(ovix_Animation::getCount(), kAnimationCount);
  EXPECT_EQ(ovix_Animation::get(kAnimKnightStrike)->getGroup(), 1);
  EXPECT_EQ(ovix_Animation::get(kAnimMageIdle)->getGroup(), 2);
  EXPECT_EQ(ovix_Animation::get(kAnimDustPuff)->getGroup(), 3);
  for (jint icon : kItemIconAnimations) {
    EXPECT_EQ(ovix_Animation::get(icon)->getPartCount(), 6) << icon;
    EXPECT_EQ(ovix_Animation::get(icon)->getGroup(), 0) << icon;
  }
  auto knight = ovix_Animation::get(kAnimKnightIdle);
  ASSERT_TRUE(knight->getTexture());
  auto t = make<ovix_AffineFP>();
  t->setTranslation(80 << 16, 100 << 16);
  ovix_GL::clear(static_cast<jint>(0xFF000000));
  knight->drawFrame(0, t);
  EXPECT_EQ(context->error(), 0u);
  // The torso's pivot is its bottom centre, 20 pixels above the animation's origin.
  expectPixel(80, 70, {0x8A, 0x9A, 0xB0, 255});
  expectPixel(80, 20, {0, 0, 0, 255});
  for (jint i = 0; i < ovix_Animation::getCount(); ++i) {
    auto anim = ovix_Animation::get(i);
    EXPECT_GT(anim->getFrameCount(), anim->getAttribute2()) << i;
  }
  // The battle's field effects play a bounded number of times and draw something.
  for (jint id : kFiniteEffectAnimations) {
    auto anim = ovix_Animation::get(id);
    EXPECT_GE(anim->getAttribute3(), 1) << id;
    EXPECT_GE(anim->getPartCount(), 1) << id;
  }
}

}  // namespace
}  // namespace ovix_test
