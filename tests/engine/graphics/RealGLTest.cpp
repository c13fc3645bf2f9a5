// The renderer on real GLES 3 (Mesa llvmpipe, headless): the demo bundle's programs link,
// quads through each variant give the expected pixels, blending and the scissor box
// behave as the engine expects. Pixels are read at chosen points inside solid regions.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/StandardRenderState.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/GLNatives.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

constexpr jint kOpaqueBlack = static_cast<jint>(0xFF000000);
constexpr jint kOpaqueBlue = static_cast<jint>(0xFF0000FF);
constexpr jint kWhite = -1;

class RealGLTest : public RealRendererTest {
 protected:
  // A quad covering (x, y)-(x + w, y + h) in surface pixels, through the variant that
  // the format and the texture select.
  void drawQuad(jint format, const ovix_Texture__ref& texture, jint uniformColour, jint x, jint y,
                jint w, jint h, jint vertexColour = kWhite) {
    auto array = make<ovix_VertexArray>();
    nativeVertexArrayAllocate(array, 4, format);
    if (format == 0x2092) {
      nativeVertexArraySetQuadColorUV(array, 0, vertexColour, float(x), float(y), float(x + w),
                                      float(y + h), 0, 0, 1, 1);
    } else if (format == 0x2002) {
      nativeVertexArraySetQuadUV(array, 0, float(x), float(y), float(x + w), float(y + h), 0, 0, 1,
                                 1);
    } else {
      nativeVertexArraySetXY(array, 0, float(x), float(y));
      nativeVertexArraySetXY(array, 1, float(x + w), float(y));
      nativeVertexArraySetXY(array, 2, float(x), float(y + h));
      nativeVertexArraySetXY(array, 3, float(x + w), float(y + h));
    }
    auto buffer = ovix_GL::createBuffer(4, format, false);
    buffer->upload(array, 0, 0, 4);
    nativeVertexArrayFree(array);
    ovix_GL::setTranslation(0, 0);
    ovix_GL::setColor(uniformColour);
    ovix_GL::setTexture(texture);
    ovix_GL::setVertexBuffer(buffer, 0);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }

  void expectPixel(int x, int y, Rgba expected, int tolerance = 1) {
    Rgba actual = context->pixel(x, y);
    EXPECT_TRUE(near(actual, expected, tolerance))
        << "at (" << x << ", " << y << "): " << toString(actual) << ", expected "
        << toString(expected);
  }
};

TEST_F(RealGLTest, TheFourProgramsLink) {
  for (jint i = 0; i < ovix_StandardRenderState::kVariants; ++i) {
    const ovix_ShaderProgram__ref& p = ovix_GL::standardRenderState->programs->data[i];
    ASSERT_TRUE(p) << i;
    EXPECT_TRUE(p->isLinked()) << i;
    EXPECT_NE(p->attributeLocations->data[0], -1) << i;
    EXPECT_NE(p->uniformLocations->data[0], -1) << i;
    EXPECT_NE(p->uniformLocations->data[1], -1) << i;
    EXPECT_EQ(p->attributeLocations->data[1] != -1, (i & 1) != 0) << i;
    EXPECT_EQ(p->attributeLocations->data[3] != -1, (i & 2) != 0) << i;
    EXPECT_EQ(p->uniformLocations->data[2] != -1, (i & 2) != 0) << i;
  }
  EXPECT_EQ(context->error(), 0u);
}

TEST_F(RealGLTest, UntexturedVariantsDrawTheirColours) {
  ovix_GL::clear(kOpaqueBlack);
  drawQuad(0x0002, nullptr, static_cast<jint>(0xFF00FF00), 20, 20, 40, 30);
  // Vertex colour red times a grey uniform.
  drawQuad(0x2092, nullptr, static_cast<jint>(0xFF808080), 80, 20, 40, 30,
           static_cast<jint>(0xFFFF0000));
  EXPECT_EQ(context->error(), 0u);
  expectPixel(40, 35, {0, 255, 0, 255});
  expectPixel(100, 35, {128, 0, 0, 255});
  expectPixel(10, 10, {0, 0, 0, 255});
  expectPixel(70, 35, {0, 0, 0, 255});
  expectPixel(40, 80, {0, 0, 0, 255});  // below the quads: y grows downwards
}

TEST_F(RealGLTest, TexturedVariantsSampleTheTextureUpright) {
  auto texture = quadrantTexture();
  ovix_GL::clear(kOpaqueBlack);
  drawQuad(0x2002, texture, kWhite, 20, 20, 40, 40);
  // Vertex colour green times the texture: only green survives where texels have it.
  drawQuad(0x2092, texture, kWhite, 100, 20, 40, 40, static_cast<jint>(0xFF00FF00));
  EXPECT_EQ(context->error(), 0u);
  // The outer quarter of each axis samples one texel alone.
  expectPixel(24, 24, {255, 0, 0, 255});
  expectPixel(55, 24, {0, 255, 0, 255});
  expectPixel(24, 55, {0, 0, 255, 255});
  expectPixel(55, 55, {255, 255, 255, 255});
  expectPixel(104, 24, {0, 0, 0, 255});
  expectPixel(135, 24, {0, 255, 0, 255});
  expectPixel(135, 55, {0, 255, 0, 255});
}

TEST_F(RealGLTest, PremultipliedAndAdditiveBlending) {
  ovix_GL::clear(kOpaqueBlue);
  // Half-transparent red, premultiplied: (128, 0, 0, 128) over opaque blue.
  drawQuad(0x0002, nullptr, static_cast<jint>(0x80800000), 10, 10, 40, 40);
  // The same colour with its alpha cleared adds onto the blue.
  drawQuad(0x0002, nullptr, static_cast<jint>(0x00800000), 80, 10, 40, 40);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(30, 30, {128, 0, 127, 255});
  expectPixel(100, 30, {128, 0, 255, 255});
  expectPixel(65, 30, {0, 0, 255, 255});
}

TEST_F(RealGLTest, ScissorBoxCountsFromTheTop) {
  ovix_GL::clear(kOpaqueBlack);
  ovix_GL::setScissor(0, 0, 40, 30);
  ovix_GL::setScissorEnabled(true);
  drawQuad(0x0002, nullptr, static_cast<jint>(0xFF00FF00), 0, 0, HeadlessGL::kWidth,
           HeadlessGL::kHeight);
  ovix_GL::setScissorEnabled(false);
  EXPECT_EQ(context->error(), 0u);
  expectPixel(10, 10, {0, 255, 0, 255});
  expectPixel(38, 28, {0, 255, 0, 255});
  expectPixel(10, 35, {0, 0, 0, 255});
  expectPixel(10, 110, {0, 0, 0, 255});  // the same box from the bottom would be here
  expectPixel(50, 10, {0, 0, 0, 255});
}

TEST_F(RealGLTest, EveryTextureFormatIsAccepted) {
  for (jint f = 0; f < ovix_TextureFormat::kCount; ++f) {
    auto texture = ovix_GL::createTexture(3, 5, f);
    EXPECT_EQ(context->error(), 0u) << "format " << f;
    EXPECT_FALSE(texture->isDeleted());
  }
}

}  // namespace
}  // namespace ovix_test
