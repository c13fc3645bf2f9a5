// Sprite quads: null until a table exists, and one strip per frame from the shared buffer
// with the texture of the frame's atlas page.
#include "engine/graphics/SpriteQuad.h"

#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class SpriteQuadTest : public RecordingRendererTest {
 protected:
  void TearDown() override {
    ovix_SpriteQuad::table = nullptr;
    ovix_SpriteQuad::vertexBuffer = nullptr;
    ovix_SpriteQuad::atlas = nullptr;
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

}  // namespace
}  // namespace ovix_test
