// The scrolling background at the call level: the tiled quad for a screen size, one
// upload per size, the offset's cycle and its range for negative speeds, the shared
// picture cache, and what draws nothing (before the first build, pictures outside the
// cache or that cannot be loaded).
#include "game/core/scene/ScrollingBackground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Texture.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::Bitmap;
using ovix_bundle::SceneTable;
using ovix_bundle::WidgetRecord;

// Fixture whose GL calls are recorded; `pictures` holds the pictures the tests register by entry
// number, for the backgrounds to load.
class ScrollingBackgroundTest : public SceneTest {
 protected:
  // A background of the picture at `entry`, started and built for the current size.
  game_ScrollingBackground__ref built(jint entry, jint speed) {
    // The order matters: start loads the picture and rescale builds the geometry, and without that
    // build paint draws nothing.
    auto b = make<game_ScrollingBackground>();
    b->init(entry, speed);
    b->start();
    b->rescale(kDesignWidth, kDesignHeight);
    return b;
  }

  NamedPictures pictures;
};

// The tile width is textureW * (screenH + 2) / textureH in integer pixels, and tiles is the fewest
// that reach screenW: 256 x 512 on 960 x 540 gives 271, and three tiles reach only 813, so four
// tiles and a 1084-pixel period.
TEST_F(ScrollingBackgroundTest, QuadCoversTheScreenWithTilesScaledToItsHeight) {
  struct Case {
    int textureW, textureH, screenW, screenH;
    int tile, tiles;
  };
  const Case cases[] = {
      {256, 512, 960, 540, 271, 4},  // 256 x 542 / 512
      {128, 128, 1024, 600, 602, 2},
      {64, 32, 960, 540, 1084, 1},  // wider than the screen: one tile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.textureW) + "x" + std::to_string(c.textureH) + " on " +
                 std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    // Empties the shared picture cache so each case decodes its own picture at 57 instead of
    // reusing the last case's texture.
    game_ScrollingBackground::clinit();
    pictures.add(57, Bitmap(c.textureW, c.textureH));
    setVirtualSize(c.screenW, c.screenH);
    auto b = built(57, 0);
    // The period is in 16.16 fixed point, hence the factor kOne.
    EXPECT_EQ(b->period, c.tile * c.tiles * kOne);
    // The key packs the built height (screen height + 2) low and the screen width high, so 960 x
    // 540 gives 542 | 960 << 16.
    EXPECT_EQ(b->sizeKey, (c.screenH + 2) | (c.screenW << 16));
    // The quad is two periods wide and runs from y -1 to screenH + 2, so u runs to twice the tile
    // count while v spans the picture once; the scroll is carried by where the quad is drawn, not
    // by its vertices.
    const float right = static_cast<float>(2 * c.tile * c.tiles);
    const float bottom = static_cast<float>(c.screenH + 2);
    const float repeats = static_cast<float>(2 * c.tiles);
    const std::vector<Vertex> v = verticesOf(gl, b->buffer);
    ASSERT_EQ(v.size(), 4u);
    const Vertex expected[] = {{0, -1, 0, 0, 0},
                               {right, -1, repeats, 0, 0},
                               {0, bottom, 0, 1, 0},
                               {right, bottom, repeats, 1, 0}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(v[i].x, expected[i].x) << i;
      EXPECT_EQ(v[i].y, expected[i].y) << i;
      EXPECT_EQ(v[i].u, expected[i].u) << i;
      EXPECT_EQ(v[i].v, expected[i].v) << i;
    }
    // Both axes must wrap by repeating, since u runs past 1 to lay the tiles across the quad.
    const uint32_t name = static_cast<uint32_t>(b->texture->getName());
    EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kWrapS), ovix_Texture::kRepeat);
    EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kWrapT), ovix_Texture::kRepeat);
  }
}

TEST_F(ScrollingBackgroundTest, GeometryIsUploadedOncePerScreenSizeIntoOneBuffer) {
  pictures.add(58, Bitmap(256, 512));
  setVirtualSize(960, 540);
  auto b = make<game_ScrollingBackground>();
  b->init(58, 0);
  b->start();  // decodes the picture, which makes buffers of its own
  // Marked after start so the picture's own buffers are not counted; building again at an
  // unchanged size must neither make a buffer nor upload.
  size_t mark = gl.mark();
  b->rescale(kDesignWidth, kDesignHeight);
  b->rebuildGeometry();
  b->rescale(960, 540);
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 1u);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 1u);

  // A new size reuses the one buffer and uploads once, however often it is rebuilt.
  setVirtualSize(1280, 720);
  mark = gl.mark();
  b->rebuildGeometry();
  b->rebuildGeometry();
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 0u);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 1u);
  EXPECT_EQ(b->period, 361 * 4 * kOne);  // 256 x 722 / 512 = 361, four tiles
}

// 0x4000 is a quarter pixel, so the offset returns to 0 only after four frames per pixel over 1084
// pixels, 4336 frames; an earlier return would mean the offset drifted.
TEST_F(ScrollingBackgroundTest, QuarterPixelSpeedComesBackToTheStartAfterFourPeriods) {
  pictures.add(57, Bitmap(256, 512));
  setVirtualSize(960, 540);
  auto b = built(57, 0x4000);
  const jint period = b->period;
  const jint frames = 4 * (period >> 16);  // 4336
  // Off so thousands of paints are not recorded; it comes back on below to read the drawn
  // translation.
  gl.setLogging(false);
  jint firstReturn = -1;
  for (jint frame = 1; frame <= frames && firstReturn < 0; ++frame) {
    b->paint();
    if (b->scrollOffset == 0) firstReturn = frame;
  }
  EXPECT_EQ(firstReturn, frames);
  // The pattern then repeats exactly: the quad is drawn one period left of the offset.
  gl.setLogging(true);
  b->paint();
  // Each paint draws at the offset before its advance, so the quad's left edge is that offset
  // minus the period: -1084, then -1083.75.
  EXPECT_EQ(modelTranslation().x, static_cast<float>(-(period >> 16)));
  b->paint();
  EXPECT_EQ(modelTranslation().x, static_cast<float>(-(period >> 16)) + 0.25f);
  EXPECT_EQ(b->scrollOffset, 2 * 0x4000);
}

TEST_F(ScrollingBackgroundTest, NegativeSpeedsKeepTheOffsetWhereTheQuadCoversTheScreen) {
  pictures.add(57, Bitmap(256, 512));
  setVirtualSize(960, 540);
  // The same 256 x 512 picture on 960 x 540 as above: 1084 pixels a period.
  const jint period = 1084 * kOne;
  // Exactly one period, more than one, and close to the most negative jint test the wrap for every
  // size of step.
  const jint speeds[] = {-0x4000, -3 * kOne, -period, -period - 5 * kOne, -0x7FFFFFFF};
  for (const jint speed : speeds) {
    SCOPED_TRACE(speed);
    auto b = built(57, speed);
    int64_t expected = 0;
    for (int frame = 0; frame < 40; ++frame) {
      b->paint();
      // The quad spans [offset - period, offset + period): it reaches both edges.
      const float left = modelTranslation().x;
      EXPECT_LE(left, 0.0f);
      EXPECT_GE(left + 2.0f * 1084.0f, 960.0f);
      // Computed in int64 so the largest speed cannot overflow, then folded into [0, period):
      // -0x4000 from 0 gives period - 0x4000.
      expected = ((expected + speed) % period + period) % period;
      ASSERT_EQ(b->scrollOffset, expected) << "frame " << frame;
    }
  }
}

// Before any build there is no buffer to draw, and the offset does not advance either.
TEST_F(ScrollingBackgroundTest, NothingIsDrawnBeforeTheFirstBuild) {
  pictures.add(59, Bitmap(32, 32));
  auto b = make<game_ScrollingBackground>();
  b->init(59, kOne);
  b->start();
  size_t mark = gl.mark();
  b->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
  EXPECT_EQ(b->scrollOffset, 0);
  b->rescale(kDesignWidth, kDesignHeight);
  mark = gl.mark();
  b->paint();
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], 5);  // a strip
  // The third argument of a draw of arrays is its vertex count: the quad's four corners.
  EXPECT_EQ(draws[0].i[2], 4);
  // One draw, made with a single white colour.
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0xFFFFFFFFu}));
  // One paint after the build advanced the offset by its speed, one pixel.
  EXPECT_EQ(b->scrollOffset, kOne);
}

// The record's id becomes textureId and its speed becomes scrollSpeed; ids 56, 62 and -1 lie
// outside the cache's entries 57 to 61, so reading them throws.
TEST_F(ScrollingBackgroundTest, ReadTakesSpeedAndPictureAndRefusesPicturesOutsideTheCache) {
  SceneTable scene;
  scene.add(WidgetRecord{.typeId = ovix_bundle::kScrollingBackgroundTypeId,
                         .x = 5 * kOne,
                         .id = 61,
                         .speed = -0x8000});
  auto b = readEntry<game_ScrollingBackground>(scene, 0);
  EXPECT_EQ(b->textureId, 61);
  EXPECT_EQ(b->scrollSpeed, -0x8000);
  EXPECT_EQ(b->x, 5 * kOne);
  for (const int outside : {56, 62, -1}) {
    SceneTable bad;
    bad.add(WidgetRecord{.typeId = ovix_bundle::kScrollingBackgroundTypeId, .id = outside});
    EXPECT_THROW(readScene(bad), java_lang_IllegalArgumentException__ref) << outside;
  }
}

// Each bad entry must leave no texture and a zero period, so the building and painting calls
// return quietly, with no draw and no buffer made.
TEST_F(ScrollingBackgroundTest, PicturesOutsideTheCacheOrThatCannotBeLoadedDrawNothing) {
  pictures.add(56, Bitmap(16, 16));  // a picture, but not one the cache holds
  pictures.addMissing(58);
  // Bytes that start like a PNG file but do not decode to a picture.
  pictures.addFile(59, {0x89, 'P', 'N', 'G', 0, 1, 2, 3});
  // 60: beyond the name table; 62: after the cache.
  pictures.add(62, Bitmap(16, 16));
  const size_t mark = gl.mark();
  for (const jint entry : {56, 58, 59, 60, 62}) {
    SCOPED_TRACE(entry);
    auto b = make<game_ScrollingBackground>();
    b->init(entry, kOne);
    EXPECT_NO_THROW({
      b->start();
      b->rescale(kDesignWidth, kDesignHeight);
      b->rebuildGeometry();
      b->paint();
    });
    EXPECT_FALSE(b->texture);
    EXPECT_EQ(b->period, 0);
  }
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 0u);
}

// Two backgrounds of entry 60 at different speeds share one cached texture, uploaded by a single
// TexImage2D.
TEST_F(ScrollingBackgroundTest, BackgroundsOfOnePictureShareItsTextureDecodedOnce) {
  pictures.add(60, Bitmap(32, 16));
  const size_t mark = gl.mark();
  auto first = built(60, kOne);
  auto second = built(60, 2 * kOne);
  EXPECT_EQ(gl.countSince(mark, GLCall::TexImage2D), 1u);
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture.get(), second->texture.get());
  // A started background keeps its texture; starting again only rewinds.
  second->paint();
  second->start();
  EXPECT_EQ(second->scrollOffset, 0);
  EXPECT_EQ(gl.countSince(mark, GLCall::TexImage2D), 1u);
}

}  // namespace
}  // namespace ovix_test
