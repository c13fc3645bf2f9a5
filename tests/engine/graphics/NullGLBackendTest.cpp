// The product's null GL and image back ends: the renderer starts and its draw paths run
// with names handed out and bindings kept, though nothing is drawn; images decode to
// nothing.
#include "engine/graphics/GLBackend.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Graphics2DBackend.h"
#include "engine/graphics/ImageBackend.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/graphics/Program.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/Texture.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/NullSeams.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// The three constants are GL state names that getIntegerv reads from the null back end, so the
// tests below can see the texture binding, array-buffer binding and unpack alignment it records.
constexpr int32_t kTextureBinding2D = 0x8069;
constexpr int32_t kArrayBufferBinding = 0x8894;
constexpr int32_t kUnpackAlignment = 0x0CF5;

// Members construct in declaration order, so gl exists before ScopedGLBackend takes its address,
// and the renderer starts only after the null back end is installed. They are destroyed in
// reverse, so the renderer ends while that back end is still in place.
struct NullGLBackendTest : testing::Test {
  NullGLBackend gl;
  ScopedGLBackend backend{&gl};
  StartedRenderer renderer{960, 540};
};

// Each program loaded when the renderer started is prepared here. It passes when it reports being
// linked and has at least one attribute location, with no two attribute slots sharing a location.
// Negative locations mark absent attributes and are skipped.
TEST_F(NullGLBackendTest, EveryProgramLinksWithItsVariablesLocated) {
  ASSERT_TRUE(ovix_Program::programs);
  ASSERT_GT(ovix_Program::programs->length, 0);
  for (jint i = 0; i < ovix_Program::programs->length; ++i) {
    ovix_ShaderProgram__ref program = ovix_Program::programs->data[i];
    program->prepare();
    EXPECT_TRUE(program->isLinked()) << i;
    std::set<jint> attributes;
    for (jint slot = 0; slot < program->attributeLocations->length; ++slot) {
      jint location = program->attributeLocations->data[slot];
      if (location < 0) continue;
      // set::insert sets second to false when the value is already present, so two slots with the
      // same location fail here.
      EXPECT_TRUE(attributes.insert(location).second) << i;
    }
    EXPECT_FALSE(attributes.empty()) << i;
  }
}

TEST_F(NullGLBackendTest, DrawsRunOnTheNamesAndBindingsItKeeps) {
  ovix_Texture__ref first = ovix_GL::createTexture(16, 16, ovix_TextureFormat::kRgba);
  ovix_Texture__ref second = ovix_GL::createTexture(16, 16, ovix_TextureFormat::kRgba);
  EXPECT_NE(first->getName(), 0);
  EXPECT_NE(first->getName(), second->getName());
  second->bind();
  int32_t bound = 0;
  // The bind goes through the engine, but the value is read back from the back end's own state, so
  // this checks that the null back end keeps bindings.
  gl.getIntegerv(kTextureBinding2D, &bound);
  EXPECT_EQ(bound, second->getName());
  int32_t alignment = 0;
  gl.getIntegerv(kUnpackAlignment, &alignment);
  EXPECT_EQ(alignment, 4);  // GL's own start value: nothing set it

  ovix_GLBuffer__ref quads = ovix_GL::createBuffer(64, 0x2092, false);
  // The counter is read before the draws, so only the two draws below count. The second draw has
  // no texture and must still be counted.
  const uint64_t draws = gl.draws();
  ovix_GL::setColor(-1);
  ovix_GL::setTexture(first);
  ovix_GL::setVertexBuffer(quads, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  ovix_GL::setTexture(nullptr);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  EXPECT_EQ(gl.draws(), draws + 2);
  // The check only needs some array buffer to be bound after the draws, not a particular one.
  gl.getIntegerv(kArrayBufferBinding, &bound);
  EXPECT_NE(bound, 0);
}

// With its slot emptied, each seam of the library answers with its default: the null GL
// and image back ends, and 2D drawing through the renderer.
TEST(NullGraphicsSeamsTest, EachSeamAnswersWithItsNullBackEndWhenNothingIsInstalled) {
  // Each entry pairs a label with a check that returns true when that seam falls back as expected
  // while its slot is empty.
  ovix_test::expectNullAnswers({
      {"GL",
       [] {
         // Installing nullptr empties the slot for the lambda's scope. glBackend() must still hand
         // back an object whose dynamic type is NullGLBackend.
         ScopedBackend<GLBackend, &setGLBackend> empty(nullptr);
         return dynamic_cast<NullGLBackend*>(&glBackend()) != nullptr;
       }},
      {"images",
       [] {
         ScopedBackend<ImageBackend, &setImageBackend> empty(nullptr);
         // The input is a valid one-pixel PNG, so a failed decode comes from the back end and not
         // from bad data.
         const Bytes png = encodePng({255, 0, 0, 255}, 1, 1, 4);
         return dynamic_cast<NullImageBackend*>(&imageBackend()) &&
                !decodeImageMemory(png.data(), png.size());
       }},
      {"2D drawing",
       [] {
         ScopedBackend<ovix_Graphics2DBackend, &ovix_Graphics2DBackend::install> empty(nullptr);
         const ovix_Graphics2DBackend& inUse = ovix_Graphics2DBackend::current();
         // typeid compares exact types here, so only RendererGraphics2D itself passes.
         return typeid(inUse) == typeid(RendererGraphics2D);
       }},
  });
}

TEST(NullImageBackendTest, ImagesDecodeToNothing) {
  const Bytes png = encodePng({255, 0, 0, 255}, 1, 1, 4);
  // Decoding succeeds first with the installed decoders, so the failure below comes from the null
  // back end alone.
  ASSERT_TRUE(decodeImageMemory(png.data(), png.size()));  // the platform's decoders
  NullImageBackend none;
  ScopedBackend<ImageBackend, &setImageBackend> scoped(&none);
  EXPECT_FALSE(decodeImageMemory(png.data(), png.size()));
}

}  // namespace
}  // namespace ovix_test
