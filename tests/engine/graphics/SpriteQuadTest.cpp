// Sprite quads: null until a table exists, the table built from the image atlas, and one
// strip per frame from the shared buffer with the texture of the frame's atlas page.
#include "engine/graphics/SpriteQuad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class SpriteQuadTest : public RecordingRendererTest {
 protected:
  void TearDown() override {
    ovix_SpriteQuad::table = nullptr;
    ovix_SpriteQuad::vertexBuffer = nullptr;
    ovix_SpriteQuad::atlas = nullptr;
    ovix_SpriteSheet::sheets = nullptr;
    RecordingRendererTest::TearDown();
  }
};

TEST_F(SpriteQuadTest, NullWithoutATableAndOneStripPerFrame) {
  EXPECT_FALSE(ovix_SpriteQuad::get(0));
  auto quad = make<ovix_SpriteQuad>();
  quad->setColor(static_cast<jint>(0x80FF0000), false);
  EXPECT_EQ(quad->color, static_cast<jint>(0x80800000));
  quad->frames = make<short__array>(12);
  quad->frames->data[2] = 0;  // frame 0 shows atlas image 0
  quad->frames->data[8] = 1;  // frame 1 shows image 1
  quad->firstVertex = 40;
  auto t = make<ovix_AffineFP>();
  size_t mark = gl.mark();
  quad->draw(t);  // no buffer or atlas yet
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);

  auto table = make<ovix_SpriteQuad__array>(1);
  table->data[0] = quad;
  ovix_SpriteQuad::table = table;
  EXPECT_EQ(ovix_SpriteQuad::get(0).get(), quad.get());
  EXPECT_FALSE(ovix_SpriteQuad::get(1));
  ovix_SpriteQuad::vertexBuffer = ovix_GL::createBuffer(64, 0x2092, false);
  auto sheet = make<ovix_SpriteSheet>();
  sheet->framePages = make<short__array>(2);
  sheet->framePages->data[1] = 1;
  sheet->pageImages = make<ovix_Image__array>(2);
  auto page = make<ovix_Image>();
  page->set(0, 0, 8, 8, ovix_GL::createTexture(8, 8, ovix_TextureFormat::kRgba));
  sheet->pageImages->data[1] = page;
  ovix_SpriteQuad::atlas = sheet;

  mark = gl.mark();
  quad->draw(t);  // image 0's page is not loaded: nothing
  quad->setFrame(1);
  quad->draw(t);
  quad->setFrame(2);  // outside the frames
  quad->draw(t);
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[1], 44);
  EXPECT_EQ(draws[0].i[2], 4);
}

TEST_F(SpriteQuadTest, TableBuiltFromTheImageAtlasHasOneQuadPerImage) {
  ovix_Image::atlas = installAnimationAtlas(
      {{0, 0, 0, 8, 8}, {0, 8, 0, 8, 8}, {0, 16, 0, 8, 4}}, {{256, 8}},
      ovix_GL::createTexture(256, 8, ovix_TextureFormat::kRgba));
  ovix_SpriteQuad::buildFromImageAtlas();
  for (jint n = 0; n < 3; ++n) {
    auto quad = ovix_SpriteQuad::get(n);
    ASSERT_TRUE(quad) << n;
    EXPECT_EQ(quad->firstVertex, 4 * n);
    EXPECT_EQ(quad->frames->data[2], n);  // one frame, showing image n
  }
  EXPECT_FALSE(ovix_SpriteQuad::get(3));
  // Quad 2 is placed as its image: an 8 x 4 rectangle from the origin over texels 16 to
  // 24 of the 256-texel page, in white.
  const std::vector<uint8_t> bytes = gl.bufferBytes(ovix_SpriteQuad::vertexBuffer->getName());
  ASSERT_EQ(bytes.size(), 3u * 4 * 20);
  const auto f = [&](size_t at) {
    float v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
  };
  const size_t corner3 = (4 * 2 + 3) * 20;  // right, bottom of quad 2
  EXPECT_FLOAT_EQ(f(corner3), 8.0f);
  EXPECT_FLOAT_EQ(f(corner3 + 4), 4.0f);
  EXPECT_EQ(bytes[corner3 + 8], 0xFF);
  EXPECT_FLOAT_EQ(f(corner3 + 12), 24.0f / 256.0f);
  EXPECT_FLOAT_EQ(f(corner3 + 16), 0.5f);

  const size_t mark = gl.mark();
  ovix_SpriteQuad::get(1)->draw(make<ovix_AffineFP>());
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[1], 4);

  ovix_Image::atlas = nullptr;  // no atlas: an empty table
  ovix_SpriteQuad::buildFromImageAtlas();
  EXPECT_FALSE(ovix_SpriteQuad::get(0));
}

}  // namespace
}  // namespace ovix_test
