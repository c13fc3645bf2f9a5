// Filled rectangles, lines, clipping, frame shapes and the display's fade seam, through
// the recording back end.
#include "engine/graphics/Graphics2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/System.h"
#include "engine/graphics/FrameShape.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/Texture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// A 960 x 540 virtual screen on a 1920 x 1080 surface.
class Graphics2DTest : public RecordingRendererTest {
 protected:
  // With a 1920 x 1080 surface under a 960 x 540 virtual screen, every virtual unit becomes 2
  // pixels on each axis; every expected scissor box below relies on that factor.
  void SetUp() override {
    RecordingRendererTest::SetUp();
    ovix_System::renderWidth = 1920;
    ovix_System::renderHeight = 1080;
    ovix_Display::virtualWidth = 960;
    ovix_Display::virtualHeight = 540;
    ovix_Display::screenWidth = 1920;
    ovix_Display::screenHeight = 1080;
    ovix_Graphics2D::init();
  }
  // Display sizes are zeroed so no later test inherits them; the render sizes are set again by the
  // base SetUp.
  void TearDown() override {
    ovix_Display::virtualWidth = ovix_Display::virtualHeight = 0;
    ovix_Display::screenWidth = ovix_Display::screenHeight = 0;
    RecordingRendererTest::TearDown();
  }

  // The last scissor box sent to GL since mark (x, y from the bottom, w, h).
  std::vector<int64_t> lastScissor(size_t mark) {
    // Empty when no scissor call came after mark, so a comparison with an expected box fails
    // instead of reading a missing record; i holds the call's integer arguments.
    auto boxes = gl.recordsSince(mark, GLCall::Scissor);
    if (boxes.empty()) return {};
    const GLRecord& r = boxes.back();
    return {r.i[0], r.i[1], r.i[2], r.i[3]};
  }
  static const ovix_Matrix4f& model() { return *ovix_RenderState::modelMatrix.get(); }
};

struct ClipCase {
  jint x, y, w, h;
  std::vector<int64_t> box;  // as glScissor takes it
};

TEST_F(Graphics2DTest, ClipScalesToSurfacePixelsAndStaysOnTheScreen) {
  // Worked case: (10, 20, 100, 50) becomes x 20, w 200, h 100, and y from the bottom 1080 - (20 +
  // 50) * 2 = 940. The second is cut to 1920 - 1800 = 120 wide, and y -10 is cut to 0, leaving (50
  // - 10) * 2 = 80 high at 1080 - 80 = 1000.
  const ClipCase cases[] = {
      {10, 20, 100, 50, {20, 940, 200, 100}},
      {900, -10, 100, 50, {1800, 1000, 120, 80}},  // half outside: cut at the edges
      {0, 0, 960, 540, {0, 0, 1920, 1080}},
      {2000, 2000, 10, 10, {0, 1080, 0, 0}},       // outside: a box of no pixel
      {0, 0, 0, 0, {0, 1080, 0, 0}},
  };
  for (const ClipCase& c : cases) {
    ovix_Graphics2D::resetClip();
    // A stale box, so the check proves setClip sends its own box and does not count on one already
    // set.
    ovix_GL::setScissor(1, 1, 1, 1);  // an old box that must not stay in force
    size_t mark = gl.mark();
    ovix_Graphics2D::setClip(c.x, c.y, c.w, c.h);
    EXPECT_EQ(lastScissor(mark), c.box) << c.x << ", " << c.y;
    EXPECT_TRUE(gl.isEnabled(ovix_GL::kScissorTest));
  }
  ovix_Graphics2D::resetClip();
  // resetClip turns the scissor test off again.
  EXPECT_FALSE(gl.isEnabled(ovix_GL::kScissorTest));
}

TEST_F(Graphics2DTest, DrawRegionDrawsWithinTheOuterClipAndPutsItBack) {
  auto texture = ovix_GL::createTexture(64, 64, ovix_TextureFormat::kRgba);
  auto image = make<ovix_Image>();
  image->set(0, 0, 64, 64, texture);

  // Without an outer clip the scissor test ends off.
  size_t mark = gl.mark();
  // Region 16 x 16 placed at (100, 100): pixels x 200, y 1080 - (100 + 16) * 2 = 848, 32 x 32. The
  // model translation of 92 = 100 - 8 shifts the whole image so that the region's source origin
  // lands on the destination.
  image->drawRegion(8, 8, 16, 16, 100, 100);
  EXPECT_EQ(lastScissor(mark), (std::vector<int64_t>{200, 1080 - 232, 32, 32}));
  EXPECT_FALSE(gl.isEnabled(ovix_GL::kScissorTest));
  EXPECT_FLOAT_EQ(model().m[3], 92.0f);
  EXPECT_FLOAT_EQ(model().m[7], 92.0f);

  // With one, the region draws within the intersection and the outer clip returns.
  ovix_Graphics2D::setClip(0, 0, 108, 540);
  mark = gl.mark();
  image->drawRegion(8, 8, 16, 16, 100, 100);
  auto boxes = gl.recordsSince(mark, GLCall::Scissor);
  ASSERT_EQ(boxes.size(), 3u) << gl.describeSince(mark);
  EXPECT_EQ(boxes[1].i[0], 200);  // the intersection, in force while drawing
  EXPECT_EQ(boxes[1].i[2], 16);
  // The last scissor call puts the outer clip back, and the test stays enabled.
  EXPECT_EQ(lastScissor(mark), (std::vector<int64_t>{0, 0, 216, 1080}));
  EXPECT_TRUE(gl.isEnabled(ovix_GL::kScissorTest));

  // An outer clip that misses the region leaves nothing drawable.
  ovix_Graphics2D::setClip(0, 0, 50, 50);
  mark = gl.mark();
  image->drawRegion(8, 8, 16, 16, 100, 100);
  boxes = gl.recordsSince(mark, GLCall::Scissor);
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[boxes.size() - 2].i[2], 0);
  EXPECT_EQ(lastScissor(mark), (std::vector<int64_t>{0, 980, 100, 100}));
  ovix_Graphics2D::resetClip();
}

TEST_F(Graphics2DTest, FillRectScalesTheUnitSquare) {
  size_t mark = gl.mark();
  // A rectangle is the unit square drawn as a 4-vertex strip from vertex 0, with the model matrix
  // holding the size (30, 40) on the diagonal and the position (10, 20) in the translation column.
  ovix_Graphics2D::fillRect(static_cast<jint>(0x80400000), 10, 20, 30, 40);
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], ovix_GL::kTriangleStrip);
  EXPECT_EQ(draws[0].i[1], 0);
  EXPECT_EQ(draws[0].i[2], 4);
  EXPECT_FLOAT_EQ(model().m[0], 30);
  EXPECT_FLOAT_EQ(model().m[5], 40);
  EXPECT_FLOAT_EQ(model().m[3], 10);
  EXPECT_FLOAT_EQ(model().m[7], 20);
  EXPECT_EQ(ovix_RenderState::color, static_cast<jint>(0x80400000));
  EXPECT_FALSE(ovix_RenderState::texture);
}

TEST_F(Graphics2DTest, LinesRunAlongTheUnitSegment) {
  size_t mark = gl.mark();
  // Slanted with length about 0.707, below the minimum, so no draw call is made.
  ovix_Graphics2D::drawLine(-1, 0, 0, 0.5f, 0.5f);  // slanted and shorter than 1
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
  ovix_Graphics2D::drawLine(-1, 0, 5, 0.5f, 5);  // horizontal lines have no minimum
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], ovix_GL::kLines);
  // Lines read two vertices starting at 9 of the bound buffer; the model scales the unit segment
  // by the length 0.5 and translates it to y 5.
  EXPECT_EQ(draws[0].i[1], 9);
  EXPECT_EQ(draws[0].i[2], 2);
  EXPECT_FLOAT_EQ(model().m[0], 0.5f);
  EXPECT_FLOAT_EQ(model().m[7], 5);
  // From (1, 2) to (4, 6): the first column (3, 4) maps the unit segment onto the whole vector,
  // the second column (-4, 3) is its perpendicular, and (1, 2) is the translation.
  ovix_Graphics2D::drawLine(-1, 1, 2, 4, 6);  // (3, 4): length 5
  EXPECT_NEAR(model().m[0], 3, 1e-5);
  EXPECT_NEAR(model().m[1], -4, 1e-5);
  EXPECT_NEAR(model().m[4], 4, 1e-5);
  EXPECT_NEAR(model().m[5], 3, 1e-5);
  EXPECT_FLOAT_EQ(model().m[3], 1);
  EXPECT_FLOAT_EQ(model().m[7], 2);
}

TEST_F(Graphics2DTest, TheDisplaysFadeDrawsThroughHere) {
  size_t mark = gl.mark();
  // The display's full-screen fill ends in one draw with a model scale of 960, the fill of
  // Graphics2D.
  ovix_DisplayGraphics::current().fillRect(static_cast<jint>(0x80000000), 0, 0, 960, 540);
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 1u);
  EXPECT_FLOAT_EQ(model().m[0], 960);
}

TEST_F(Graphics2DTest, FrameShapeStripAndUploadOnlyOnChange) {
  auto frame = make<ovix_FrameShape>();
  // A 100 x 40 frame with a border of 4: its 16 vertices of two floats (8 bytes each) form one
  // strip. The repeated pairs (100, 4), (96, 40) and (0, 36) join the four sides through
  // degenerate triangles.
  frame->init(100, 40, 4);
  ASSERT_TRUE(frame->buffer);
  // The buffer's GL name looks up the bytes the recording back end received.
  std::vector<uint8_t> bytes = gl.bufferBytes(static_cast<uint32_t>(frame->buffer->getName()));
  ASSERT_EQ(bytes.size(), 16u * 8);
  const float expected[16][2] = {{0, 0},   {0, 4},   {100, 0},  {100, 4}, {100, 4}, {96, 4},
                                 {100, 40}, {96, 40}, {96, 40},  {96, 36}, {0, 40},  {0, 36},
                                 {0, 36},  {4, 36},  {0, 4},    {4, 4}};
  for (size_t i = 0; i < 16; ++i) {
    float xy[2];
    std::memcpy(xy, bytes.data() + 8 * i, 8);
    EXPECT_FLOAT_EQ(xy[0], expected[i][0]) << i;
    EXPECT_FLOAT_EQ(xy[1], expected[i][1]) << i;
  }
  size_t mark = gl.mark();
  // Identical sizes upload nothing.
  frame->setSize(100, 40, 4);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData) + gl.countSince(mark, GLCall::BufferData),
            0u);
  // A changed border uploads again into the existing buffer, creating no new buffer.
  frame->setSize(100, 40, 5);
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 0u);  // the same buffer, re-uploaded
  EXPECT_GT(gl.countSince(mark, GLCall::BufferSubData) + gl.countSince(mark, GLCall::BufferData),
            0u);
  mark = gl.mark();
  frame->draw(50, 20, 0x10 | 0x20);
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[2], 16);
  // For these arguments, draw leaves the model translation at zero.
  EXPECT_FLOAT_EQ(model().m[3], 0);
  EXPECT_FLOAT_EQ(model().m[7], 0);
}

}  // namespace
}  // namespace ovix_test
