// A GLSL program of the program resource, compiled and linked on first use, with the
// operations render states need: use and unuse, attribute pointers, and the matrix,
// colour and texture uniforms by slot.
#pragma once

#include "engine/graphics/Program.h"

struct ovix_ShaderProgram : ovix_Program {
  OVIX_CLASS(ovix_ShaderProgram, ovix_Program)

  static constexpr jint kSlots = 16;
  static constexpr jint kVertexShader = 0x8B31;
  static constexpr jint kFragmentShader = 0x8B30;

  // The matrix scratch array.
  static void clinit();

  // Location tables of 16 entries, filled by prepare.
  ovix_ShaderProgram();

  // Compile, link and fill the location tables, once. A failed compile or link
  // leaves program 0 and every location -1.
  void prepare() override;
  // The linked program's name, or 0 (a link failure is logged with its info log).
  static jint compileAndLink(const java_lang_String__ref& vertexText,
                             const java_lang_String__ref& fragmentText);
  // The compiled shader's name, or 0.
  static jint compileShader(jint type, const java_lang_String__ref& source);

  // Makes the program current and enables the arrays of its located attributes.
  void use();
  // Disables those arrays; the GL program stays current.
  void unuse();
  void bindIndexBuffer(const ovix_GLBuffer__ref& buffer);
  // Attribute pointers into the buffer from its vertex `first` on.
  void setVertexAttributes(const ovix_GLBuffer__ref& buffer, jint first);
  void setMatrixUniform(jint slot, const ovix_Matrix4f__ref& matrix);
  void setColorUniform(jint slot, jint argb);
  // Slot 2 binds on the active unit (unit 0 outside texture set-up) and points the
  // sampler at unit 0; a slot n above 2 uses unit n - 2. Null does nothing.
  void setTextureUniform(jint slot, const ovix_Texture__ref& texture);

  // GL component type of a vertex attribute code (0 for none).
  static jint glType(jint code) noexcept { return kComponentTypes[code & 0xF]; }
  bool isLinked() const noexcept { return program != 0; }

  jint program = 0;
  int__array__ref attributeLocations;
  int__array__ref uniformLocations;

  static StaticRef<float__array__ref> matrixScratch;

 private:
  static constexpr jint kComponentTypes[16] = {0,    5126, 5126, 5126, 5126, 5131, 5131, 5131,
                                               5131, 5121, 0,    0,    0,    0,    0,    0};
};

OVIX_REF_ARRAY(ovix_ShaderProgram);
