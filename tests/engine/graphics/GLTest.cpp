// The renderer's fixed-function state and its caches, through the recording back end.
#include "engine/graphics/GL.h"

#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/Texture.h"
#include "runtime/Exceptions.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Adds nothing to the recording fixture; tests read its gl recorder through mark, countSince and
// recordsSince.
class GLTest : public RecordingRendererTest {};

// Init sends premultiplied blending once (GL_ONE, GL_ONE_MINUS_SRC_ALPHA), sets the viewport to
// the surface size and leaves scissor off. The current and last render state are the same object.
TEST_F(GLTest, InitEnablesPremultipliedBlendingOverTheSurface) {
  auto blend = gl.recordsSince(0, GLCall::BlendFunc);
  ASSERT_EQ(blend.size(), 1u);
  EXPECT_EQ(blend[0].i[0], 1);       // GL_ONE
  EXPECT_EQ(blend[0].i[1], 0x0303);  // GL_ONE_MINUS_SRC_ALPHA
  EXPECT_TRUE(gl.isEnabled(ovix_GL::kBlend));
  auto viewport = gl.recordsSince(0, GLCall::Viewport);
  ASSERT_EQ(viewport.size(), 1u);
  EXPECT_EQ(viewport[0].i[2], kSurfaceWidth);
  EXPECT_EQ(viewport[0].i[3], kSurfaceHeight);
  EXPECT_EQ(ovix_GL::currentRenderState.ref(), ovix_GL::lastRenderState.ref());
  EXPECT_FALSE(gl.isEnabled(ovix_GL::kScissorTest));
}

// A second init forgets the cached state: the blend function is sent again, and the scissor cache
// returns to off, so enabling it afterwards emits a fresh Enable.
TEST_F(GLTest, InitOnANewContextSendsItsStateAgain) {
  ovix_GL::setScissorEnabled(true);
  const size_t mark = gl.mark();
  ovix_GL::init();
  auto blend = gl.recordsSince(mark, GLCall::BlendFunc);
  ASSERT_EQ(blend.size(), 1u) << "the cached mode must not hide a new context's default";
  EXPECT_EQ(blend[0].i[1], 0x0303);
  const size_t afterInit = gl.mark();
  ovix_GL::setScissorEnabled(true);
  auto enables = gl.recordsSince(afterInit, GLCall::Enable);
  ASSERT_EQ(enables.size(), 1u) << "a new context has the scissor test off";
  EXPECT_EQ(enables[0].i[0], ovix_GL::kScissorTest);
}

// Names made before init are forgotten rather than deleted. Dispose only zeroes the old buffer's
// name, and the dropped old texture is skipped at the disposal run. The texture created after
// init, also dropped at once, is deleted by that run.
TEST_F(GLTest, NamesOfAnEarlierContextAreForgottenNotDeletedInANewOne) {
  // A later context may have handed the same numbers to its own texture and buffer.
  const uint32_t oldTexture =
      static_cast<uint32_t>(ovix_GL::createTexture(8, 8, ovix_TextureFormat::kRgba)->getName());
  auto oldBuffer = ovix_GL::createBuffer(4, 2, false);
  const uint32_t oldBufferName = oldBuffer->name;
  ovix_GL::init();
  oldBuffer->dispose();
  EXPECT_EQ(oldBuffer->name, 0u);
  const uint32_t newTexture =
      static_cast<uint32_t>(ovix_GL::createTexture(8, 8, ovix_TextureFormat::kRgba)->getName());
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(oldTexture), 0);
  EXPECT_EQ(gl.deletions(oldBufferName), 0);
  EXPECT_EQ(gl.deletions(newTexture), 1) << "the new context's own names still go";
}

TEST_F(GLTest, BlendModeIsCached) {
  size_t mark = gl.mark();
  // Mode 3 matches the mode left cached after init, so no GL call is made.
  ovix_GL::setBlendMode(3);
  EXPECT_EQ(gl.countSince(mark, GLCall::BlendFunc), 0u);
  // Mode 1 sends (GL_ONE, GL_ONE); mode 7 is ignored without a call.
  ovix_GL::setBlendMode(1);
  ovix_GL::setBlendMode(7);  // not in the table
  auto blend = gl.recordsSince(mark, GLCall::BlendFunc);
  ASSERT_EQ(blend.size(), 1u);
  EXPECT_EQ(blend[0].i[0], 1);
  EXPECT_EQ(blend[0].i[1], 1);
}

TEST_F(GLTest, ClearSplitsTheColourIntoChannels) {
  size_t mark = gl.mark();
  // The colour is read as ARGB: alpha 0x80, red 0xFF, green 0x40, blue 0; each channel is divided
  // by 255. The clear mask 0x4100 is GL_COLOR_BUFFER_BIT with GL_DEPTH_BUFFER_BIT.
  ovix_GL::clear(static_cast<jint>(0x80FF4000));
  auto colour = gl.recordsSince(mark, GLCall::ClearColor);
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_FLOAT_EQ(colour[0].f[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[0].f[1], 64 / 255.0f);
  EXPECT_FLOAT_EQ(colour[0].f[2], 0.0f);
  EXPECT_FLOAT_EQ(colour[0].f[3], 128 / 255.0f);
  auto clear = gl.recordsSince(mark, GLCall::Clear);
  ASSERT_EQ(clear.size(), 1u);
  EXPECT_EQ(clear[0].i[0], 0x4100);
}

// The box is given from the top left and flipped for GL's bottom-left origin as 540 - (y + h). An
// identical box is not resent. The second box gives 540 - (40 + 100) = 400.
TEST_F(GLTest, ScissorBoxIsFlippedAndCached) {
  size_t mark = gl.mark();
  ovix_GL::setScissor(0, 0, 100, 50);
  auto box = gl.recordsSince(mark, GLCall::Scissor);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].i[0], 0);
  EXPECT_EQ(box[0].i[1], 490);  // 540 - (0 + 50)
  EXPECT_EQ(box[0].i[2], 100);
  EXPECT_EQ(box[0].i[3], 50);
  ovix_GL::setScissor(0, 0, 100, 50);
  EXPECT_EQ(gl.countSince(mark, GLCall::Scissor), 1u);
  ovix_GL::setScissor(20, 40, 200, 100);
  EXPECT_EQ(gl.recordsSince(mark, GLCall::Scissor).back().i[1], 400);
}

// Disabling while already off and enabling twice are both swallowed by the cache, so only one
// Enable and one Disable reach GL.
TEST_F(GLTest, ScissorTestIsCached) {
  size_t mark = gl.mark();
  ovix_GL::setScissorEnabled(false);
  ovix_GL::setScissorEnabled(true);
  ovix_GL::setScissorEnabled(true);
  ovix_GL::setScissorEnabled(false);
  EXPECT_EQ(gl.callsSince(mark), (std::vector<GLCall>{GLCall::Enable, GLCall::Disable}));
  EXPECT_FALSE(gl.isEnabled(ovix_GL::kScissorTest));
}

// Afterwards caps is exactly 2, so only bit 1 is set. has(n) tests bit n modulo 32, so 33 reads
// the same bit and 0 does not. Both PixelStorei calls set the value 1.
TEST_F(GLTest, PixelStoreSetsTheCapabilityWord) {
  EXPECT_FALSE(ovix_GLCaps::has(1));
  size_t mark = gl.mark();
  initGlPixelStore();
  EXPECT_EQ(ovix_GLCaps::caps, 2);
  EXPECT_TRUE(ovix_GLCaps::has(1));
  EXPECT_TRUE(ovix_GLCaps::has(33));  // modulo 32
  EXPECT_FALSE(ovix_GLCaps::has(0));
  auto store = gl.recordsSince(mark, GLCall::PixelStorei);
  ASSERT_EQ(store.size(), 2u);
  EXPECT_EQ(store[0].i[1], 1);
  EXPECT_EQ(store[1].i[1], 1);
}

TEST_F(GLTest, DegenerateOrthoProjectionThrowsAndKeepsTheMatrix) {
  ovix_GL::setOrthoProjection(0, 960, 540, 0, -1, 1);
  // The dirty flags are cleared first so that any flag the failing call sets would show.
  ovix_RenderState::dirty = 0;
  float before[16];
  std::copy(std::begin(ovix_RenderState::projectionMatrix->m),
            std::end(ovix_RenderState::projectionMatrix->m), before);
  // Equal left and right (5, 5) make a zero-width projection. It throws IllegalArgumentException
  // before touching the matrix or the dirty flags.
  EXPECT_THROW(ovix_GL::setOrthoProjection(5, 5, 540, 0, -1, 1),
               java_lang_IllegalArgumentException__ref);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before),
                         std::begin(ovix_RenderState::projectionMatrix->m)));
  EXPECT_EQ(ovix_RenderState::dirty, 0);
}

class GLBeforeInitTest : public RecordingRendererTest {
 protected:
  // Turns off the fixture's init so these tests run with the renderer uninitialised.
  GLBeforeInitTest() { initOnSetUp = false; }
};

TEST_F(GLBeforeInitTest, DrawingBeforeInitDoesNothing) {
  ovix_GL::setTexture(nullptr);
  ovix_GL::setVertexBuffer(nullptr, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangles, 0, 3);
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 3);
  // Every call before init must be a no-op; on failure the recorded log is printed.
  EXPECT_TRUE(gl.log().empty()) << gl.describeSince(0);
}

}  // namespace
}  // namespace ovix_test
