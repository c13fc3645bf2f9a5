// The call-count contracts of the draw path: pending state, dirty bits, program variants
// and what reaches GL at each draw, through the recording back end.
#include "engine/graphics/RenderState.h"

#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Matrix4FP.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/StandardRenderState.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/ProgramResource.h"

namespace ovix_test {
namespace {

using C = GLCall;

// SetUp runs the base setup first, so the renderer exists before the buffers and textures are
// created. They are static so the static helpers can reach them. TearDown releases them before the
// base teardown ends the renderer.
class RenderStateTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    coloured = ovix_GL::createBuffer(8, 0x2092, false);
    textured = ovix_GL::createBuffer(8, 0x2002, false);
    plain = ovix_GL::createBuffer(4, 0x0002, false);
    textureA = ovix_GL::createTexture(16, 16, ovix_TextureFormat::kRgba);
    textureB = ovix_GL::createTexture(16, 16, ovix_TextureFormat::kRgba);
  }

  // An image: coloured quad vertices, a texture, one strip.
  static void drawImage(const ovix_Texture__ref& texture, jint colour = -1) {
    // State is only set pending here; the draw call at the end is what sends the dirty parts to
    // GL.
    ovix_GL::setColor(colour);
    ovix_GL::setTexture(texture);
    ovix_GL::setVertexBuffer(coloured, 0);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }
  // A filled rectangle: positions only, no texture.
  static void fillRect(jint colour) {
    ovix_GL::setColor(colour);
    ovix_GL::setTexture(nullptr);
    ovix_GL::setVertexBuffer(plain, 0);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }
  // As these tests show, the variant index has bit 0 for a colour attribute and bit 1 for a
  // texture: drawImage uses 3, fillRect 0, textured without colour 2.
  static jint programOf(int variant) {
    return ovix_GL::standardRenderState->programs->data[variant]->program;
  }
  static jint flags() { return ovix_GL::standardRenderState->flags; }

  static inline ovix_GLBuffer__ref coloured, textured, plain;
  static inline ovix_Texture__ref textureA, textureB;

  void TearDown() override {
    coloured = textured = plain = nullptr;
    textureA = textureB = nullptr;
    RecordingRendererTest::TearDown();
  }
};

TEST_F(RenderStateTest, FirstDrawSelectsTheVariantAndSendsEverything) {
  size_t mark = gl.mark();
  // Nothing has been sent before the first draw, so every part is dirty. The calls are the
  // program, three attribute arrays, the buffer, three pointers, both matrix and colour uniforms,
  // the texture and its sampler, then the draw.
  drawImage(textureA);
  EXPECT_EQ(gl.callsSince(mark),
            (std::vector<C>{C::UseProgram, C::EnableVertexAttribArray, C::EnableVertexAttribArray,
                            C::EnableVertexAttribArray, C::BindBuffer, C::VertexAttribPointer,
                            C::VertexAttribPointer, C::VertexAttribPointer, C::UniformMatrix4fv,
                            C::Uniform4f, C::BindTexture, C::Uniform1i, C::DrawArrays}))
      << gl.describeSince(mark);
  EXPECT_EQ(gl.currentProgram(), static_cast<uint32_t>(programOf(3)));
  EXPECT_EQ(gl.boundTexture(0), static_cast<uint32_t>(textureA->getName()));
}

TEST_F(RenderStateTest, SameStateTwiceSendsOnlyTheDraw) {
  drawImage(textureA);
  size_t mark = gl.mark();
  drawImage(textureA);
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::DrawArrays})) << gl.describeSince(mark);
  // The call asks for 12 indices starting at index 6. With 2-byte unsigned short indices, that
  // start becomes the byte offset 6 × 2 = 12.
  ovix_GL::drawElements(ovix_GL::kTriangles, 6, 12);
  auto draw = gl.recordsSince(mark, C::DrawElements);
  ASSERT_EQ(draw.size(), 1u);
  EXPECT_EQ(draw[0].i[1], 12);
  EXPECT_EQ(draw[0].i[2], ovix_GL::kUnsignedShort);
  EXPECT_EQ(draw[0].i[3], 12);  // byte offset of index 6
}

TEST_F(RenderStateTest, NewColourSendsExactlyOneUniform) {
  drawImage(textureA, -1);
  size_t mark = gl.mark();
  drawImage(textureA, static_cast<jint>(0x80402010));
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::Uniform4f, C::DrawArrays}));
  // The colour packs alpha, red, green and blue from the high byte down: 0x80402010 sends red
  // 0x40, green 0x20, blue 0x10 and alpha 0x80, each divided by 255.
  auto colour = gl.recordsSince(mark, C::Uniform4f)[0];
  EXPECT_FLOAT_EQ(colour.f[0], 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(colour.f[1], 0x20 / 255.0f);
  EXPECT_FLOAT_EQ(colour.f[2], 0x10 / 255.0f);
  EXPECT_FLOAT_EQ(colour.f[3], 0x80 / 255.0f);
}

TEST_F(RenderStateTest, AnotherTextureOfTheSameKindRebindsOnlyTheTexture) {
  drawImage(textureA);
  size_t mark = gl.mark();
  // The variant depends on whether there is a texture, not on which one, so swapping textures
  // leaves kProgramBit clear.
  EXPECT_EQ(flags() & ovix_RenderState::kProgramBit, 0);
  drawImage(textureB);
  EXPECT_EQ(flags() & ovix_RenderState::kProgramBit, 0);  // not touched by the swap
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::BindTexture, C::Uniform1i, C::DrawArrays}));
  EXPECT_EQ(gl.boundTexture(0), static_cast<uint32_t>(textureB->getName()));
}

TEST_F(RenderStateTest, TexturedToUntexturedSwitchesTheVariant) {
  drawImage(textureA);
  size_t mark = gl.mark();
  fillRect(static_cast<jint>(0xFF00FF00));
  // Going from variant 3 to variant 0, the three arrays of the old program are disabled first.
  // Only the position array of the new program is then enabled, and no texture is bound because
  // the untextured variant has no sampler.
  EXPECT_EQ(gl.callsSince(mark),
            (std::vector<C>{C::DisableVertexAttribArray, C::DisableVertexAttribArray,
                            C::DisableVertexAttribArray, C::UseProgram, C::EnableVertexAttribArray,
                            C::BindBuffer, C::VertexAttribPointer, C::UniformMatrix4fv,
                            C::Uniform4f, C::DrawArrays}))
      << gl.describeSince(mark);
  EXPECT_EQ(gl.currentProgram(), static_cast<uint32_t>(programOf(0)));
  EXPECT_EQ(gl.enabledAttribArrays(), (std::set<int32_t>{0}));  // slots 1 and 2 off
}

TEST_F(RenderStateTest, ProgramBitFollowsTextureAndColourPresence) {
  fillRect(-1);
  ovix_GL::setTexture(textureA);  // null to a texture
  EXPECT_NE(flags() & ovix_RenderState::kProgramBit, 0);
  drawImage(textureA);
  ovix_GL::setTexture(textureB);  // one texture to another
  EXPECT_EQ(flags() & ovix_RenderState::kProgramBit, 0);
  // The textured buffer has no colour attribute, so hasColor goes false and the variant must
  // change.
  ovix_GL::setVertexBuffer(textured, 0);  // the colour attribute goes away
  EXPECT_NE(flags() & ovix_RenderState::kProgramBit, 0);
  EXPECT_FALSE(ovix_GL::standardRenderState->hasColor);
}

TEST_F(RenderStateTest, BufferWithoutColourSelectsAVariantWithoutColour) {
  drawImage(textureA);
  size_t mark = gl.mark();
  // Starting at vertex 4 with a stride of 16 puts the position at byte 64 and the texture
  // coordinates 8 bytes later, at 72. The last recorded field is the buffer's name.
  ovix_GL::setVertexBuffer(textured, 4);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  EXPECT_EQ(gl.currentProgram(), static_cast<uint32_t>(programOf(2)));
  auto pointers = gl.recordsSince(mark, C::VertexAttribPointer);
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0].i[5], 64);  // first vertex 4 x stride 16
  EXPECT_EQ(pointers[1].i[5], 72);
  EXPECT_EQ(pointers[1].i[3], 0);
  EXPECT_EQ(pointers[1].i[6], textured->getName());
}

TEST_F(RenderStateTest, PointersFollowTheFormatNotTheProgram) {
  drawImage(textureA);
  auto variant3 = ovix_GL::standardRenderState->programs->data[3];
  size_t mark = gl.mark();
  // The coloured buffer has a stride of 20, so vertex 1 starts at byte 20. The colour follows the
  // position at 28 as four normalised unsigned bytes, and the texture coordinates sit at 32. 5126
  // and 5121 are GL's float and unsigned-byte types.
  variant3->setVertexAttributes(coloured, 1);
  auto withColour = gl.recordsSince(mark, C::VertexAttribPointer);
  ASSERT_EQ(withColour.size(), 3u);
  // index, size, type, normalised, stride, offset
  EXPECT_EQ(std::vector<int64_t>(withColour[0].i, withColour[0].i + 6),
            (std::vector<int64_t>{0, 2, 5126, 0, 20, 20}));
  EXPECT_EQ(std::vector<int64_t>(withColour[1].i, withColour[1].i + 6),
            (std::vector<int64_t>{1, 4, 5121, 1, 20, 28}));
  // The texture coordinates are attribute 3, past the absent attribute 2.
  EXPECT_EQ(std::vector<int64_t>(withColour[2].i, withColour[2].i + 6),
            (std::vector<int64_t>{2, 2, 5126, 0, 20, 32}));

  // No pointer for slot 1 without a colour attribute, though the program has one;
  // the texture coordinates still start at byte 8.
  mark = gl.mark();
  // The offsets come from the buffer's format, not from the program's attributes, so the texture
  // coordinates sit right after the position.
  variant3->setVertexAttributes(textured, 0);
  auto without = gl.recordsSince(mark, C::VertexAttribPointer);
  ASSERT_EQ(without.size(), 2u);
  EXPECT_EQ(without[1].i[0], 2);  // the location of slot 3
  EXPECT_EQ(without[1].i[5], 8);
}

TEST_F(RenderStateTest, IndexUploadMakesTheNextIndexedDrawRebind) {
  auto quads = ovix_Drawable::getQuadIndexBuffer(1);
  // The index buffer is only pending here; drawImage's draw is what binds it.
  ovix_GL::setIndexBuffer(quads);
  drawImage(textureA);
  EXPECT_EQ(gl.boundBuffer(ovix_GLBuffer::kElementArrayBuffer),
            static_cast<uint32_t>(quads->getName()));
  size_t mark = gl.mark();
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 6);
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::DrawElements}));

  // Filling another index buffer binds it in GL's place of the pending one.
  auto other = ovix_GL::createBuffer(6, 0, false);
  auto array = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(array, 6, 0);
  nativeVertexArrayFillQuadIndices(array, 0, 6);
  other->upload(array, 0, 0, 6);
  nativeVertexArrayFree(array);
  EXPECT_EQ(gl.boundBuffer(ovix_GLBuffer::kElementArrayBuffer),
            static_cast<uint32_t>(other->getName()));

  mark = gl.mark();
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 6);
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::BindBuffer, C::DrawElements}));
  EXPECT_EQ(gl.boundBuffer(ovix_GLBuffer::kElementArrayBuffer),
            static_cast<uint32_t>(quads->getName()));

  // Vertex data needs no such re-bind.
  mark = gl.mark();
  // Vertex attribute pointers keep the buffer they were set from, so binding a vertex buffer for
  // an upload does not disturb the next draw.
  coloured->upload(make<ovix_VertexArray>(), 0, 0, 0);
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 6);
  EXPECT_EQ(gl.countSince(mark, C::BindBuffer), 1u);  // the upload's own bind only
}

TEST_F(RenderStateTest, TranslationReachesTheCombinedMatrix) {
  drawImage(textureA);
  size_t mark = gl.mark();
  ovix_GL::setTranslation(10, 20);
  drawImage(textureA);
  // A translation changes only the combined matrix, so one matrix upload goes out with the draw.
  EXPECT_EQ(gl.callsSince(mark), (std::vector<C>{C::UniformMatrix4fv, C::DrawArrays}));
  auto upload = gl.recordsSince(mark, C::UniformMatrix4fv)[0];
  EXPECT_EQ(upload.i[2], 0);  // untransposed
  auto expected = make<ovix_Matrix4f>();
  // The matrix is row-major with the translation in the fourth column, and it is sent
  // untransposed.
  expected->m[3] = 10;
  expected->m[7] = 20;
  EXPECT_TRUE(std::equal(upload.f, upload.f + 16, expected->m));  // projection is identity

  ovix_GL::setOrthoProjection(0, 960, 540, 0, -1, 1);
  mark = gl.mark();
  drawImage(textureA);
  upload = gl.recordsSince(mark, C::UniformMatrix4fv)[0];
  // For a 0 to 960 width the x scale is 2/960 with an offset of -1. For 540 down to 0 the y scale
  // is -2/540 with an offset of +1. The translation of 10 and 20 goes through these.
  EXPECT_FLOAT_EQ(upload.f[3], -1 + 10 * (2.0f / 960));
  EXPECT_FLOAT_EQ(upload.f[7], 1 + 20 * (-2.0f / 540));
}

TEST_F(RenderStateTest, ModelMatrixTakesOnlyTheTopThreeRows) {
  auto m = make<ovix_Matrix4FP>();
  // In 16.16 fixed point, (i + 1) << 16 is the whole number i + 1. Only the first 12 entries are
  // used, and the bottom row becomes 0, 0, 0, 1.
  for (int i = 0; i < 16; ++i) m->m[i] = (i + 1) << 16;  // bottom row (13, 14, 15, 16)
  ovix_GL::setTransformMatrixFP(m);
  drawImage(textureA);
  auto upload = gl.recordsSince(0, C::UniformMatrix4fv).back();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(upload.f[i], float(i + 1)) << i;
  EXPECT_EQ(std::vector<float>(upload.f + 12, upload.f + 16), (std::vector<float>{0, 0, 0, 1}));
}

TEST_F(RenderStateTest, CombinedIsProjectionTimesAffineModel) {
  auto p = make<ovix_Matrix4FP>();
  // In 16.16, the values 1, 2 and 3 shifted left by 15 give 0.5, 1 and 1.5.
  for (int i = 0; i < 16; ++i) p->m[i] = (i % 3 + 1) << 15;  // halves, ones, one-and-halves
  ovix_GL::setProjectionMatrix(p);
  auto t = make<ovix_AffineFP>();
  t->setScale(2 << 16, 3 << 16);
  t->setTranslation(5 << 16, -7 << 16);
  ovix_GL::setTransform(t);
  ovix_RenderState::computeCombined();
  // A scale of 2 and 3 with a translation of 5 and -7 gives this row-major model matrix.
  float model[16] = {2, 0, 0, 5, 0, 3, 0, -7, 0, 0, 1, 0, 0, 0, 0, 1};
  const float* proj = ovix_RenderState::projectionMatrix->m;
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) {
      float sum = 0;
      // Reference product: row r of the projection times column k of the model, both row-major.
      for (int j = 0; j < 4; ++j) sum += proj[4 * r + j] * model[4 * j + k];
      EXPECT_FLOAT_EQ(ovix_RenderState::combinedMatrix->m[4 * r + k], sum) << r << "," << k;
    }
  }
}

// A variant that the resource lacks, or that failed to build, is never selected.
class MissingVariantTest : public RenderStateTest {
 protected:
  // The damaged resource is built before the base SetUp, because that setup calls initRenderer,
  // which installs the resource before the renderer starts.
  void SetUp() override {
    ovix_bundle::ProgramResource r = ovix_bundle::standardPrograms();
    r.programs[2].name = "renamed";                         // "textured" is missing
    r.sources[r.programs[1].vertexSource] += "#error x\n";  // "plainVertexColor" broken
    resource = byteArrayOf(ovix_bundle::writeProgramResource(r));
    RenderStateTest::SetUp();
  }
  void initRenderer() override {
    setProgramResource(resource);
    RenderStateTest::initRenderer();
  }
  byte__array__ref resource;
};

TEST_F(MissingVariantTest, DrawsNothingWithAMissingOrBrokenVariant) {
  EXPECT_FALSE(ovix_GL::standardRenderState->programs->data[2]);
  fillRect(-1);  // variant 0 draws
  size_t mark = gl.mark();
  ovix_GL::setTexture(textureA);
  ovix_GL::setVertexBuffer(textured, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);  // variant 2: missing
  EXPECT_EQ(gl.countSince(mark, C::DrawArrays), 0u) << gl.describeSince(mark);
  EXPECT_EQ(gl.countSince(mark, C::UseProgram), 0u);
  // The draw is skipped without any UseProgram, but the previous variant's arrays are still
  // disabled.
  EXPECT_TRUE(gl.enabledAttribArrays().empty());  // variant 0's arrays were released

  mark = gl.mark();
  ovix_GL::setTexture(nullptr);
  ovix_GL::setVertexBuffer(coloured, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);  // variant 1: failed to compile
  // The failed variant is skipped on every draw, not just the first.
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  EXPECT_EQ(gl.countSince(mark, C::DrawArrays), 0u);

  mark = gl.mark();
  // Leaving the skipped variants, the matrix and colour are sent again in full along with the
  // draw.
  drawImage(textureA);  // variant 3 draws again, with everything sent
  EXPECT_EQ(gl.countSince(mark, C::DrawArrays), 1u);
  EXPECT_EQ(gl.countSince(mark, C::UniformMatrix4fv), 1u);
  EXPECT_EQ(gl.countSince(mark, C::Uniform4f), 1u);
}

}  // namespace
}  // namespace ovix_test
