// The scrolling background, the radial effect and the sprite batch on real GLES 3 (Mesa
// llvmpipe, headless), on a 160 x 120 virtual screen that is the surface: the
// background's tiles where its offset has taken them after some frames, a radial
// effect's turned part adding light to a dark fill, and a batch of turned and tinted
// sprites. Pictures are decoded from files as the game decodes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Resources.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "game/core/scene/RadialEffect.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/SpriteBatch.h"
#include "tests/game/core/PictureSampling.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/FixedPoint.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

using ovix_bundle::Bitmap;

constexpr int kW = HeadlessGL::kWidth;
constexpr int kH = HeadlessGL::kHeight;

class SceneExtrasPixelTest : public RealScreenTest {
 protected:
  void TearDown() override {
    game_ScrollingBackground::clinit();  // the cache holds this context's textures
    clearAnimationBank();
    RealScreenTest::TearDown();
  }

  void expectNear(int x, int y, Rgba expected, int tolerance, const char* what) {
    const Rgba seen = context->pixel(x, y);
    EXPECT_TRUE(near(seen, expected, tolerance))
        << what << " at (" << x << ", " << y << "): " << toString(seen) << ", expected "
        << toString(expected);
  }

  NamedPictures pictures;
};

TEST_F(SceneExtrasPixelTest, BackgroundTilesSitWhereTheOffsetTookThemAfterSomeFrames) {
  // Four columns of 8 texels; scaled to the screen height + 2 a tile is 61 pixels wide,
  // so three tiles cover 160 and the pattern repeats every 183.
  Bitmap picture(32, 64);
  const uint32_t columns[] = {0xFFE02020, 0xFF20C020, 0xFF2040E0, 0xFFF0F0F0};
  for (int i = 0; i < 4; ++i) picture.fill(8 * i, 0, 8, 64, columns[i]);
  pictures.add(60, picture);
  auto background = make<game_ScrollingBackground>();
  background->init(60, 0x38000);  // 3.5 pixels a frame
  background->start();
  background->rebuildGeometry();
  ASSERT_EQ(background->period, 183 * kOne);

  for (const int frames : {1, 12, 60}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    background->start();  // back to offset 0
    for (int f = 0; f < frames; ++f) {
      ovix_GL::clear(static_cast<jint>(0xFF000000u));
      background->paint();
    }
    // The last paint drew at the offset before its advance, one period to the left.
    const double left = ((frames - 1) * 3.5) - 183.0;
    for (int x = 1; x < kW; x += 6) {
      for (const int y : {2, kH / 2, kH - 3}) {
        const ColourRange expected =
            sampleRangeAround(picture, (x + 0.5 - left) / 61.0, (y + 1.5) / (kH + 3), 1.0 / 61,
                              1.0 / (kH + 3));
        const Rgba seen = context->pixel(x, y);
        EXPECT_TRUE(within(seen, expected, 2))
            << "at (" << x << ", " << y << "): " << toString(seen) << " not within "
            << toString(expected);
      }
    }
  }
}

TEST_F(SceneExtrasPixelTest, RadialEffectAddsItsTurnedPartsLightToADarkFill) {
  // The part's picture: a white 20 x 10 block at (8, 16) of a page that is otherwise
  // clear, so only the block adds light.
  Bitmap page(64, 32);
  page.fill(8, 16, 20, 10, 0xFFFFFFFF);
  pictures.add(3, page);
  ovix_Image__ref pageImage = ovix_Resources::loadImage(3);
  ASSERT_TRUE(pageImage);
  installAnimationAtlas({{0, 8, 16, 20, 10}}, {{64, 32}}, pageImage->getTexture());
  ovix_bundle::AnimationBankContent bank;
  bank.animations.push_back(ovix_bundle::AnimationRecord{
      .parts = {ovix_bundle::AnimationPart{.sheetFrame = 0, .pivotX = 10, .pivotY = 5}}});
  loadAnimationBank(bank);

  // One element at the design (512, 300), turned a quarter and doubled: on this screen
  // it stands 20 wide and 40 high around (80, 60). The effect sits at the origin.
  auto shape = make<game_RadialShape>();
  shape->elementX = newShortArray(1);
  shape->elementY = newShortArray(1);
  shape->elementAngle = newByteArray(1);
  shape->elementScale = newShortArray(1);
  shape->elementPart = newByteArray(1);
  shape->elementX->data[0] = static_cast<jshort>(kW * 512 / 1024);
  shape->elementY->data[0] = static_cast<jshort>(kH * 300 / 600);
  shape->elementAngle->data[0] = 90;
  shape->elementScale->data[0] = 200;
  auto effect = make<game_RadialEffect>();
  effect->shape = shape;
  effect->colour = static_cast<jint>(0xFF4080C0u);
  effect->start();

  ovix_GL::clear(static_cast<jint>(0xFF202020u));
  effect->paint();
  const Rgba dark{0x20, 0x20, 0x20, 0xFF}, lit{0x60, 0xA0, 0xE0, 0xFF};
  expectNear(80, 60, lit, 2, "centre");
  expectNear(73, 44, lit, 2, "near the top-left corner");
  expectNear(87, 76, lit, 2, "near the bottom-right corner");
  expectNear(65, 60, dark, 0, "where the unturned part would reach");
  expectNear(80, 36, dark, 0, "above the turned part");
  expectNear(20, 20, dark, 0, "far away");
}

TEST_F(SceneExtrasPixelTest, BatchDrawsTurnedAndTintedSpritesInOneCall) {
  // An 8 x 4 picture, red on the left and green on the right, drawn 16 x 8.
  Bitmap texels(16, 8);
  texels.fill(0, 0, 4, 4, 0xFFFF0000);
  texels.fill(4, 0, 4, 4, 0xFF00FF00);
  pictures.add(4, texels);
  ovix_Image__ref sheet = ovix_Resources::loadImage(4);
  ASSERT_TRUE(sheet);
  auto batch = make<game_SpriteBatch>();
  batch->setImage(sheet->getSubImage(0, 0, 8, 4), 16, 8);
  batch->allocate(8);
  batch->add(30, 30, -1);
  batch->addTurned(80, 30, -1, 0, -1);
  batch->addTurned(130, 60, 0, 1, -1);
  const jint grey = static_cast<jint>(0xFF808080u);
  const jint removed = batch->add(10, 100, -1);
  batch->add(30, 90, grey);
  batch->remove(removed);
  batch->upload();

  ovix_GL::clear(static_cast<jint>(0xFF000000u));
  batch->draw(make<ovix_AffineFP>());
  const Rgba red{0xFF, 0, 0, 0xFF}, green{0, 0xFF, 0, 0xFF}, black{0, 0, 0, 0xFF};
  const Rgba dimRed{0x80, 0, 0, 0xFF}, dimGreen{0, 0x80, 0, 0xFF};
  struct Probe {
    const char* what;
    int x, y;
    Rgba expected;
  };
  const Probe probes[] = {
      {"unturned, left", 25, 30, red},       {"unturned, right", 35, 30, green},
      {"half a turn, left", 75, 30, green},  {"half a turn, right", 85, 30, red},
      {"a quarter turn, top", 130, 55, red}, {"a quarter turn, bottom", 130, 65, green},
      {"a quarter turn is narrow", 124, 60, black},
      {"tinted, left", 25, 90, dimRed},      {"tinted, right", 35, 90, dimGreen},
      {"removed", 10, 100, black},
  };
  for (const Probe& p : probes) expectNear(p.x, p.y, p.expected, 2, p.what);
}

}  // namespace
}  // namespace ovix_test
