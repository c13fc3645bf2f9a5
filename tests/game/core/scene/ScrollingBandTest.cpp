// The scrolling band at the call level: its width and place from the menu's size, the
// quad and phases of a layout, the two layers drawn (the second added on) and moving
// apart, and what draws nothing (pictures that cannot be loaded, no layout yet).
#include "game/core/scene/ScrollingBand.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GLBuffer.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::Bitmap;

class ScrollingBandTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    setVirtualSize(960, 540);
  }

  // A band over a 512 x 64 opaque layer and a 512 x 32 additive one, started.
  game_ScrollingBand__ref started() {
    pictures.add(game_ScrollingBand::kOpaquePicture, Bitmap(512, 64));
    pictures.add(game_ScrollingBand::kAdditivePicture, Bitmap(512, 32));
    auto band = make<game_ScrollingBand>();
    band->start();
    return band;
  }

  NamedPictures pictures;
};

TEST_F(ScrollingBandTest, SizeSetsTheScaleAndTouchesTheRightEdge) {
  auto band = started();
  EXPECT_EQ(band->bandSize, 350);  // as started
  struct Case {
    jint size;
    jint scale;  // 16.16
    jint width;  // pixels
  };
  const Case cases[] = {
      {100, kOne, 340},          // below the least size: as 248
      {248, kOne, 340},
      {496, 2 * kOne, 680},      // twice the least size: twice as wide
      {300, 79277, 411},         // 300 x 65536 / 248, and 79277 x 340 >> 16
  };
  for (const Case& c : cases) {
    band->setBandSize(c.size);
    EXPECT_EQ(band->bandSize, c.size);
    EXPECT_EQ(band->bandTransform->a, c.scale) << c.size;
    EXPECT_EQ(band->bandTransform->d, kOne) << c.size;
    EXPECT_EQ(band->bandX, (960 - c.width) * kOne) << c.size;
  }
}

TEST_F(ScrollingBandTest, AnEqualSizeIsIgnoredUntilALayoutAppliesItAgain) {
  auto band = started();
  band->setBandSize(496);
  setVirtualSize(1280, 720);
  band->setBandSize(496);
  EXPECT_EQ(band->bandX, (960 - 680) * kOne);  // still placed for the old width
  band->layout();
  EXPECT_EQ(band->bandSize, 496);
  EXPECT_EQ(band->bandX, (1280 - 680) * kOne);
}

TEST_F(ScrollingBandTest, LayoutBuildsTwoPeriodsOfTheRightmostTexelsAndResetsThePhases) {
  auto band = started();
  for (int frame = 0; frame < 3; ++frame) band->drawBand();
  const size_t mark = gl.mark();
  setVirtualSize(960, 600);
  band->layout();
  // 600 / 64 rounds up to 10 tiles: the period is 640 pixels.
  const jint period = 640 * kOne;
  EXPECT_EQ(band->period, period);
  EXPECT_EQ(band->phaseA, period);
  EXPECT_EQ(band->phaseB, 0);
  EXPECT_EQ(band->scrollOffset, 0);
  EXPECT_EQ(band->scrollSpeed, 4 * kOne);
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 0u);  // the buffer is kept
  const std::vector<Vertex> v = verticesOf(gl, band->buffer);
  ASSERT_EQ(v.size(), 4u);
  const float u0 = (512.0f - 340.0f) / 512.0f;
  const Vertex expected[] = {{0, 0, u0, 0, 0}, {340, 0, 1, 0, 0}, {0, 1280, u0, 20, 0}, {340, 1280, 1, 20, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, expected[i].x) << i;
    EXPECT_EQ(v[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(v[i].u, expected[i].u) << i;
    EXPECT_EQ(v[i].v, expected[i].v) << i;
  }
}

TEST_F(ScrollingBandTest, LayersMoveApartFourPixelsAFrameAndTheSecondIsAddedOn) {
  auto band = started();
  band->setBandSize(496);
  const float period = 9 * 64;  // 540 / 64 rounds up to 9 tiles
  for (int frame = 0; frame < 150; ++frame) {
    const size_t mark = gl.mark();
    const float offset = static_cast<float>((4 * frame) % static_cast<int>(period));
    band->drawBand();
    auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0xFFFFFFFFu, 0x00FFFFFFu}));
    // Layer B was drawn last; layer A's place follows from the same offset.
    EXPECT_EQ(modelTranslation().x, 960.0f - 680.0f);
    EXPECT_EQ(modelTranslation().y, -offset) << frame;
    EXPECT_EQ(band->bandTransform->ty, static_cast<jint>(-offset) * kOne) << frame;
  }
}

TEST_F(ScrollingBandTest, OpaqueLayerHangsOnePeriodAboveTheOffset) {
  pictures.add(game_ScrollingBand::kOpaquePicture, Bitmap(512, 64));
  auto band = make<game_ScrollingBand>();
  band->start();  // no additive picture: layer A is the only draw
  const int period = 9 * 64;
  for (int frame = 0; frame < 150; ++frame) {
    band->drawBand();
    const int offset = (4 * frame) % period;
    EXPECT_EQ(modelTranslation().y, static_cast<float>(offset - period)) << frame;
  }
}

TEST_F(ScrollingBandTest, WidgetPaintDrawsNothing) {
  auto band = started();
  const size_t mark = gl.mark();
  band->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
}

TEST_F(ScrollingBandTest, PicturesThatCannotBeLoadedLeaveTheirLayerOut) {
  struct Case {
    const char* name;
    bool opaque, additive;
    size_t draws;
  };
  const Case cases[] = {
      {"neither", false, false, 0},
      {"no opaque layer: no geometry", false, true, 0},
      {"no additive layer", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedPictures named;
    if (c.opaque) named.add(game_ScrollingBand::kOpaquePicture, Bitmap(512, 64));
    else named.addFile(game_ScrollingBand::kOpaquePicture, {1, 2, 3});
    if (c.additive) named.add(game_ScrollingBand::kAdditivePicture, Bitmap(512, 64));
    else named.addMissing(game_ScrollingBand::kAdditivePicture);
    auto band = make<game_ScrollingBand>();
    const size_t mark = gl.mark();
    EXPECT_NO_THROW({
      band->start();
      band->layout();
      band->setBandSize(400);
      band->drawBand();
    });
    EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), c.draws);
  }
  // No name table entry at all.
  NamedPictures none;
  auto band = make<game_ScrollingBand>();
  EXPECT_NO_THROW(band->start());
  const size_t mark = gl.mark();
  band->drawBand();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
}

}  // namespace
}  // namespace ovix_test
