/*
 * Holds shared drawing state that one render state at a time pushes into its program. Colour,
 * texture, vertex and index buffers and the matrices are statics, and each setter marks a dirty
 * bit only when the value changes. applyPending merges those bits with the instance's own flags,
 * clears both and uploads just the marked parts. The model matrix points at one of three statics,
 * chosen by the last transform setter, and apply multiplies projection by it into combinedMatrix.
 */
#include "engine/graphics/RenderState.h"

#include "engine/graphics/Affine2f.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Matrix4FP.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/Texture.h"

jint ovix_RenderState::color = 0;
StaticRef<ovix_Texture__ref> ovix_RenderState::texture;
StaticRef<ovix_GLBuffer__ref> ovix_RenderState::vertexBuffer;
jint ovix_RenderState::firstVertex = 0;
StaticRef<ovix_GLBuffer__ref> ovix_RenderState::indexBuffer;
jint ovix_RenderState::dirty = 0;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::translationMatrix;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::affineMatrix;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::matrix3D;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::modelMatrix;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::projectionMatrix;
StaticRef<ovix_Matrix4f__ref> ovix_RenderState::combinedMatrix;

void ovix_RenderState::clinit() {
  color = 0;
  texture = nullptr;
  vertexBuffer = nullptr;
  firstVertex = 0;
  indexBuffer = nullptr;
  dirty = 0;
  translationMatrix = make<ovix_Matrix4f>();
  affineMatrix = make<ovix_Matrix4f>();
  matrix3D = make<ovix_Matrix4f>();
  // The model matrix starts as the translation matrix; from here on the two are one object.
  modelMatrix = translationMatrix.ref();
  projectionMatrix = make<ovix_Matrix4f>();
  combinedMatrix = make<ovix_Matrix4f>();
}

ovix_RenderState::ovix_RenderState() {
  flags = kMatrixBit | kColorBit | kTextureBit | kProgramBit | kVertexBufferBit;
  // Constructing a render state also points the shared model matrix back at the translation
  // matrix.
  modelMatrix = translationMatrix.ref();
}

jint ovix_RenderState::fullFlags() noexcept {
  jint f = kMatrixBit | kColorBit | kTextureBit | kVertexBufferBit;
  // The index buffer bit is only forced when an index buffer is set.
  if (indexBuffer) f |= kIndexBufferBit;
  return f;
}

void ovix_RenderState::activate() {
  if (program) program->use();
  // After use, every part is marked, so the next applyPending uploads the whole state to this
  // program.
  flags |= fullFlags();
}

void ovix_RenderState::deactivate() {
  if (program) program->unuse();
}

void ovix_RenderState::setTexture(const ovix_Texture__ref& t) {
  if (t == texture.ref()) return;
  dirty |= kTextureBit;
  texture = t;
}

void ovix_RenderState::setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first) {
  if (buffer == vertexBuffer.ref() && first == firstVertex) return;
  dirty |= kVertexBufferBit;
  vertexBuffer = buffer;
  firstVertex = first;
}

void ovix_RenderState::apply(jint f) {
  if (!program) return;
  if (f & kIndexBufferBit) program->bindIndexBuffer(indexBuffer);
  if (f & kVertexBufferBit) program->setVertexAttributes(vertexBuffer, firstVertex);
  if (f & kMatrixBit) {
    computeCombined();
    program->setMatrixUniform(0, combinedMatrix);
  }
  if (f & kColorBit) program->setColorUniform(1, color);
  if (f & kTextureBit) program->setTextureUniform(2, texture);
}

void ovix_RenderState::applyPending() {
  jint f = dirty | flags;
  if (f == 0) return;
  // The merged bits are cleared before apply runs.
  dirty = 0;
  flags = 0;
  apply(f);
}

bool ovix_RenderState::canDraw() const noexcept { return program && program->isLinked(); }

void ovix_RenderState::computeCombined() {
  const float* p = projectionMatrix->m;
  const float* m = modelMatrix->m;
  float* c = combinedMatrix->m;
  // Only rows 0 to 2 of the model are read, with row 3 taken as 0, 0, 0, 1, so the translation
  // column adds pr[3]. With p[0] = 2/640, p[3] = -1 and a model x offset of 10, c[3] is -1 + 10 *
  // 2/640 = -0.96875.
  for (int r = 0; r < 4; ++r) {
    const float* pr = p + 4 * r;
    for (int k = 0; k < 3; ++k) {
      c[4 * r + k] = pr[0] * m[k] + pr[1] * m[4 + k] + pr[2] * m[8 + k];
    }
    c[4 * r + 3] = pr[3] + pr[0] * m[3] + pr[1] * m[7] + pr[2] * m[11];
  }
}

void ovix_RenderState::setColor(jint argb) {
  if (argb == color) return;
  dirty |= kColorBit;
  color = argb;
}

void ovix_RenderState::setTranslation(float x, float y) {
  dirty |= kMatrixBit;
  modelMatrix = translationMatrix.ref();
  // Only positions 3 and 7 are written, so the rest keeps the identity values from clinit.
  translationMatrix->m[3] = x;
  translationMatrix->m[7] = y;
}

void ovix_RenderState::setTranslationFP(jint x, jint y) {
  setTranslation(ovix_FP::toFloat(x), ovix_FP::toFloat(y));
}

void ovix_RenderState::setTransform(const ovix_AffineFP__ref& t) {
  dirty |= kMatrixBit;
  modelMatrix = affineMatrix.ref();
  float* m = affineMatrix->m;
  // The 2D affine fills rows 0 and 1; rows 2 and 3 keep their identity values, so z passes through
  // unchanged.
  m[0] = ovix_FP::toFloat(t->a);
  m[1] = ovix_FP::toFloat(t->b);
  m[3] = ovix_FP::toFloat(t->tx);
  m[4] = ovix_FP::toFloat(t->c);
  m[5] = ovix_FP::toFloat(t->d);
  m[7] = ovix_FP::toFloat(t->ty);
}

void ovix_RenderState::setTransformF(const ovix_Affine2f__ref& t) {
  dirty |= kMatrixBit;
  modelMatrix = affineMatrix.ref();
  float* m = affineMatrix->m;
  m[0] = t->a;
  m[1] = t->b;
  m[3] = t->tx;
  m[4] = t->c;
  m[5] = t->d;
  m[7] = t->ty;
}

void ovix_RenderState::setTransformMatrixFP(const ovix_Matrix4FP__ref& source) {
  dirty |= kMatrixBit;
  modelMatrix = matrix3D.ref();
  // Rows 0 to 2 only; row 3 stays as computeCombined assumes.
  for (int i = 0; i < 12; ++i) matrix3D->m[i] = ovix_FP::toFloat(source->m[i]);
}

void ovix_RenderState::setProjectionMatrix(const ovix_Matrix4FP__ref& source) {
  dirty |= kMatrixBit;
  for (int i = 0; i < 16; ++i) projectionMatrix->m[i] = ovix_FP::toFloat(source->m[i]);
}

void ovix_RenderState::setOrthoProjection(float left, float right, float bottom, float top,
                                          float near, float far) {
  // setOrtho throws before dirty is marked, so a degenerate box changes nothing.
  projectionMatrix->setOrtho(left, right, bottom, top, near, far);
  dirty |= kMatrixBit;
}

void ovix_RenderState::setIndexBuffer(const ovix_GLBuffer__ref& buffer) {
  if (buffer == indexBuffer.ref()) return;
  dirty |= kIndexBufferBit;
  indexBuffer = buffer;
}
