/*
 * Keeps four program variants and, when apply sees the program bit, picks the one matching the
 * pending vertex colour and texture, moving the attribute arrays from the old program to the new.
 * The setters raise the program bit only when one of those inputs changes.
 */
#include "engine/graphics/StandardRenderState.h"

#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Strings.h"

ovix_StandardRenderState::ovix_StandardRenderState() {
  programs = make<ovix_ShaderProgram__array>(kVariants);
}

void ovix_StandardRenderState::prepare() {
  ovix_Program::loadAll();
  // The order fixes the index: plain 0, vertex colour 1, textured 2, textured with vertex colour
  // 3.
  const java_lang_String__ref* names[kVariants] = {
      &strings::programPlain.ref(), &strings::programPlainVertexColor.ref(),
      &strings::programTextured.ref(), &strings::programTexturedVertexColor.ref()};
  for (jint i = 0; i < kVariants; ++i) programs->data[i] = ovix_Program::get(*names[i]);
  flags |= kProgramBit;
}

void ovix_StandardRenderState::activate() {
  program = nullptr;
  flags |= kProgramBit;
}

void ovix_StandardRenderState::setTexture(const ovix_Texture__ref& t) {
  if (t == texture.ref()) return;
  // Only a change between no texture and some texture alters the variant; swapping textures does
  // not.
  if (!t != !texture) flags |= kProgramBit;
  ovix_RenderState::setTexture(t);
}

void ovix_StandardRenderState::setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first) {
  // Attribute 1 of the format is the vertex colour; a null buffer counts as none.
  bool present = buffer && ovix_VertexFormat::getComponents(buffer->format, 1) > 0;
  if (present != hasColor) {
    hasColor = present;
    flags |= kProgramBit;
  }
  ovix_RenderState::setVertexBuffer(buffer, first);
}

void ovix_StandardRenderState::apply(jint f) {
  if (f & kProgramBit) {
    selectProgram();
    // A new program has none of the earlier uniforms or pointers, so every bit is sent.
    f = fullFlags();
  }
  ovix_RenderState::apply(f);
}

void ovix_StandardRenderState::selectProgram() {
  // A coloured buffer with a texture gives 1 + 2 = 3.
  jint index = (hasColor ? 1 : 0) + (texture ? 2 : 0);
  const ovix_ShaderProgram__ref& p = programs->data[index];
  // Reselecting the current variant skips unuse and use.
  if (p == program) return;
  if (program) program->unuse();
  // A missing or broken variant leaves no program, and the draw is skipped.
  if (!p || !p->isLinked()) {
    program = nullptr;
    return;
  }
  p->use();
  program = p;
}
