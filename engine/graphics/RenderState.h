// Render states: the material through which the renderer draws. A render state owns the
// current GL program and turns the renderer's pending state (colour, texture, buffers,
// transforms and their dirty bits) into bindings, attribute pointers and uniforms right
// before a draw call. The pending state is static and shared by every render state.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_RenderState : java_lang_Object {
  OVIX_CLASS(ovix_RenderState, java_lang_Object)

  // Dirty bits, shared by the renderer's word and each state's own flags.
  static constexpr jint kMatrixBit = 0x1;
  static constexpr jint kColorBit = 0x2;
  static constexpr jint kTextureBit = 0x4;
  static constexpr jint kProgramBit = 0x400000;
  static constexpr jint kVertexBufferBit = 0x800000;
  static constexpr jint kIndexBufferBit = 0x1000000;

  // The pending state at its start values: no colour, texture or buffers, identity
  // matrices.
  static void clinit();

  // Flags: matrix, colour, texture, program and vertex-buffer bits; the current model
  // matrix becomes the translation matrix.
  ovix_RenderState();

  virtual void prepare() {}
  virtual void activate();
  virtual void setTexture(const ovix_Texture__ref& texture);
  virtual void setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first);
  virtual void apply(jint flags);

  void deactivate();
  // The draw preparation: the OR of the renderer's and the state's flags; when not 0,
  // both are cleared and applied.
  void applyPending();
  // False when the state has no linked program to draw with; the draw is then skipped.
  bool canDraw() const noexcept;
  // combined = projection x model, the model's bottom row taken as (0, 0, 0, 1).
  static void computeCombined();

  // Setters of the pending state, reached through ovix_GL's operations of these names.
  static void setColor(jint argb);
  static void setTranslation(float x, float y);
  static void setTranslationFP(jint x, jint y);
  static void setTransform(const ovix_AffineFP__ref& t);
  static void setTransformF(const ovix_Affine2f__ref& t);
  static void setTransformMatrixFP(const ovix_Matrix4FP__ref& m);
  static void setProjectionMatrix(const ovix_Matrix4FP__ref& m);
  // Throws IllegalArgumentException for an empty range, before anything changes.
  static void setOrthoProjection(float left, float right, float bottom, float top, float near,
                                 float far);
  static void setIndexBuffer(const ovix_GLBuffer__ref& buffer);
  // The bits every apply after a program change sends.
  static jint fullFlags() noexcept;

  ovix_ShaderProgram__ref program;
  jint flags = 0;

  // The renderer-wide pending state.
  static jint color;
  static StaticRef<ovix_Texture__ref> texture;
  static StaticRef<ovix_GLBuffer__ref> vertexBuffer;
  static jint firstVertex;
  static StaticRef<ovix_GLBuffer__ref> indexBuffer;
  static jint dirty;
  static StaticRef<ovix_Matrix4f__ref> translationMatrix;
  static StaticRef<ovix_Matrix4f__ref> affineMatrix;
  static StaticRef<ovix_Matrix4f__ref> matrix3D;
  static StaticRef<ovix_Matrix4f__ref> modelMatrix;  // one of the three above
  static StaticRef<ovix_Matrix4f__ref> projectionMatrix;
  static StaticRef<ovix_Matrix4f__ref> combinedMatrix;
};
