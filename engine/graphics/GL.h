// The static facade through which every picture reaches OpenGL ES: blending, scissor,
// viewport and clearing with their caches, the current render state, and the pending
// state that drawing code sets before each draw. Setters only record values and mark
// dirty bits; the pending state is applied in one step right before a draw call.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

// Holds the GL capability word.
struct ovix_GLCaps : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_GLCaps, java_lang_Object)

  // Bit 1: textures of any size may be used.
  static constexpr jint kAnySizeTextures = 1;

  // True when that bit (taken modulo 32) of the capability word is set.
  static bool has(jint bit) noexcept { return ((caps >> (bit & 31)) & 1) != 0; }

  static jint caps;
};

struct ovix_GL : ovix_GLCaps {
  OVIX_STATIC_CLASS(ovix_GL, ovix_GLCaps)

  static constexpr jint kLines = 1;
  static constexpr jint kTriangles = 4;
  static constexpr jint kTriangleStrip = 5;
  static constexpr jint kBlend = 0x0BE2;
  static constexpr jint kScissorTest = 0x0C11;
  static constexpr jint kUnsignedShort = 0x1403;
  static constexpr jint kPremultipliedBlend = 3;

  // Caches at their start values: blend mode 0, scissor off and empty, no render state.
  static void clinit();

  // Once per context, after it and its framebuffer exist: a new context for the GL
  // names made from now on, blending with premultiplied alpha, the viewport over the
  // surface, and the standard render state, prepared and current.
  static void init();
  // When the context goes (its names still current): the renderer's caches back at their
  // start and what was loaded into the context (sprite sheets, sprite quads, the image
  // atlas, the animation bank, the shader programs) let go. Kept, their names would
  // reach a later context, where the same numbers are that context's own or nothing.
  static void forgetContext();
  // One channel of an ARGB word (the byte at `shift`) as 0 to 1, as GL takes colours.
  static float channel(jint argb, int shift) noexcept {
    return static_cast<float>((static_cast<uint32_t>(argb) >> shift) & 0xFF) / 255.0f;
  }
  static void clear(jint argb);
  // A mode of the blend table (0 to 4); others are ignored.
  static void setBlendMode(jint mode);
  static void setScissorEnabled(bool on);
  // Surface pixels, y from the top; GL's box is flipped to its bottom-left origin.
  static void setScissor(jint x, jint y, jint width, jint height);

  static void setTranslation(float x, float y);
  static void setTranslationFP(jint x, jint y);
  static void setTransform(const ovix_AffineFP__ref& t);
  static void setTransformF(const ovix_Affine2f__ref& t);
  static void setTransformMatrixFP(const ovix_Matrix4FP__ref& m);
  static void setProjectionMatrix(const ovix_Matrix4FP__ref& m);
  static void setOrthoProjection(float left, float right, float bottom, float top, float near,
                                 float far);
  static void setColor(jint argb);
  static void setTexture(const ovix_Texture__ref& texture);
  static void setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first);
  static void setIndexBuffer(const ovix_GLBuffer__ref& buffer);

  // Apply the pending state, then draw. Nothing is drawn before init, or while the
  // selected program variant is missing or failed to build.
  static void drawArrays(jint mode, jint first, jint count);
  static void drawElements(jint mode, jint first, jint count);

  static ovix_GLBuffer__ref createBuffer(jint count, jint format, bool dynamic);
  // A texture of a format index 0 to 8 (ovix_TextureFormat); another index throws
  // IllegalArgumentException.
  static ovix_Texture__ref createTexture(jint width, jint height, jint format);
  // Data went into a buffer: an index buffer binding replaced the renderer's, so a
  // pending index buffer is bound again at the next draw.
  static void bufferDataChanged(const ovix_GLBuffer__ref& buffer);

  static jint blendMode;
  static bool scissorEnabled;
  static StaticRef<ovix_Rect__ref> scissorRect;
  static StaticRef<ovix_StandardRenderState__ref> standardRenderState;
  static StaticRef<ovix_RenderState__ref> currentRenderState;
  static StaticRef<ovix_RenderState__ref> lastRenderState;

  static constexpr jint kBlendTable[10] = {1, 0, 1, 1, 0x0302, 0x0303, 1, 0x0303, 0, 0x0300};
  static constexpr jint kInternalFormats[9] = {0x1906, 0x1909, 0x190A, 0x8051, 0x8058,
                                               0x8C41, 0x8C43, 0x8059, 0x881A};
  static constexpr jint kPixelFormats[9] = {0x1906, 0x1909, 0x190A, 0x1907, 0x1908,
                                            0x1907, 0x1908, 0x1908, 0x1908};
  static constexpr jint kPixelTypes[9] = {0x1401, 0x1401, 0x1401, 0x1401, 0x1401,
                                          0x1401, 0x1401, 0x8368, 0x140B};

 private:
  // Switches render states when needed and applies the pending state; false when
  // there is nothing to draw with.
  static bool prepareDraw();
};

// Start-up (the first layout): the capability word and pixel alignments of 1.
void initGlPixelStore();
