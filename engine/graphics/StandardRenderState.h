// The render state of the system: it draws with one of four programs, chosen by whether
// the pending vertex buffer carries a vertex colour and whether a texture is pending
// (index = colour + 2 x texture). A variant whose program is missing from the resource
// or failed to build is never selected: its draws are skipped.
#pragma once

#include "engine/graphics/RenderState.h"

struct ovix_StandardRenderState : ovix_RenderState {
  OVIX_CLASS(ovix_StandardRenderState, ovix_RenderState)

  static constexpr jint kVariants = 4;

  ovix_StandardRenderState();

  // Loads the program resource and compiles the four variants.
  void prepare() override;
  // Drops the program, so that the next apply selects a variant from scratch.
  void activate() override;
  void setTexture(const ovix_Texture__ref& texture) override;
  void setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first) override;
  void apply(jint flags) override;

  void selectProgram();

  bool hasColor = false;
  ovix_ShaderProgram__array__ref programs;
};
