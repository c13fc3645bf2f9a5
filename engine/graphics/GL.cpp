/*
 * Keeps GL's blend mode and scissor state in static caches, so repeating a setting sends nothing
 * to GL. Transform, colour and index-buffer setters go to RenderState's static members, while
 * texture and vertex-buffer setters go to the current render state object. At each draw,
 * prepareDraw switches render states when needed and applies what is pending. clinit resets the
 * caches, and init must run on a live context before anything is drawn. Textures and buffers are
 * also created here; bufferDataChanged marks the index buffer for rebinding when a format-0 buffer
 * receives data while one is set.
 */
#include "engine/graphics/GL.h"

#include "engine/core/System.h"
#include "engine/graphics/Disposable.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/StandardRenderState.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/GLNatives.h"
#include "runtime/Exceptions.h"

// The capability word starts empty; initGlPixelStore sets it.
jint ovix_GLCaps::caps = 0;

jint ovix_GL::blendMode = 0;
bool ovix_GL::scissorEnabled = false;
StaticRef<ovix_Rect__ref> ovix_GL::scissorRect;
StaticRef<ovix_StandardRenderState__ref> ovix_GL::standardRenderState;
StaticRef<ovix_RenderState__ref> ovix_GL::currentRenderState;
StaticRef<ovix_RenderState__ref> ovix_GL::lastRenderState;

namespace {
constexpr jint kColorAndDepthBits = 0x4100;
constexpr jint kMagFilter = 0x2800;
constexpr jint kMinFilter = 0x2801;
}  // namespace

void ovix_GL::clinit() {
  blendMode = 0;
  scissorEnabled = false;
  scissorRect = make<ovix_Rect>();
  // With no render state before init, prepareDraw finds none and draws nothing.
  standardRenderState = nullptr;
  currentRenderState = nullptr;
  lastRenderState = nullptr;
}

void ovix_GL::init() {
  // A new context starts at GL's defaults (blend mode 0, no scissor test): the caches
  // start there too, so a second context gets its state sent, not taken as already set.
  blendMode = 0;
  scissorEnabled = false;
  scissorRect = make<ovix_Rect>();
  nativeGlEnable(kBlend);
  // blendMode was just reset to 0, so the cache does not skip this call and it reaches GL.
  setBlendMode(kPremultipliedBlend);
  nativeGlViewport(0, 0, ovix_System::getScreenWidth(), ovix_System::getScreenHeight());
  // The standard state is prepared before it is published, and it is stored as last as well as
  // current, so the first draw does not call activate on it.
  auto state = make<ovix_StandardRenderState>();
  state->prepare();
  standardRenderState = state;
  lastRenderState = state;
  currentRenderState = state;
}

void ovix_GL::clear(jint argb) {
  // GL takes red, green, blue and alpha in that order, while ARGB keeps alpha in the top byte, so
  // shift 24 comes last. Example: 0x80FF0000 gives 1, 0, 0 and 128/255.
  nativeGlClearColor(channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24));
  nativeGlClear(kColorAndDepthBits);
}

void ovix_GL::setBlendMode(jint mode) {
  // Mode m reads table entries 2m and 2m+1, so mode 4 reads entries 8 and 9. A rejected mode
  // leaves both the cache and GL untouched.
  if (mode < 0 || mode > 4 || mode == blendMode) return;
  blendMode = mode;
  nativeGlBlendFunc(kBlendTable[2 * mode], kBlendTable[2 * mode + 1]);
}

void ovix_GL::setScissorEnabled(bool on) {
  if (on == scissorEnabled) return;
  scissorEnabled = on;
  if (on) {
    nativeGlEnable(kScissorTest);
  } else {
    nativeGlDisable(kScissorTest);
  }
}

void ovix_GL::setScissor(jint x, jint y, jint width, jint height) {
  // Only a changed rectangle is sent. The cache holds the caller's top-left coordinates, not GL's.
  if (scissorRect->equalsValues(x, y, width, height)) return;
  scissorRect->set(x, y, width, height);
  // On a 480-pixel-high screen, y 10 with height 100 becomes GL's 480 - 110 = 370.
  nativeGlScissor(x, ovix_System::getScreenHeight() - (y + height), width, height);
}

void ovix_GL::setTranslation(float x, float y) { ovix_RenderState::setTranslation(x, y); }
void ovix_GL::setTranslationFP(jint x, jint y) { ovix_RenderState::setTranslationFP(x, y); }
void ovix_GL::setTransform(const ovix_AffineFP__ref& t) { ovix_RenderState::setTransform(t); }
void ovix_GL::setTransformF(const ovix_Affine2f__ref& t) { ovix_RenderState::setTransformF(t); }
void ovix_GL::setTransformMatrixFP(const ovix_Matrix4FP__ref& m) {
  ovix_RenderState::setTransformMatrixFP(m);
}
void ovix_GL::setProjectionMatrix(const ovix_Matrix4FP__ref& m) {
  ovix_RenderState::setProjectionMatrix(m);
}
void ovix_GL::setOrthoProjection(float left, float right, float bottom, float top, float near,
                                 float far) {
  ovix_RenderState::setOrthoProjection(left, right, bottom, top, near, far);
}
void ovix_GL::setColor(jint argb) { ovix_RenderState::setColor(argb); }
void ovix_GL::setIndexBuffer(const ovix_GLBuffer__ref& buffer) {
  ovix_RenderState::setIndexBuffer(buffer);
}

void ovix_GL::setTexture(const ovix_Texture__ref& texture) {
  // Before init there is no current state, and the texture is dropped.
  if (currentRenderState) currentRenderState->setTexture(texture);
}

void ovix_GL::setVertexBuffer(const ovix_GLBuffer__ref& buffer, jint first) {
  if (currentRenderState) currentRenderState->setVertexBuffer(buffer, first);
}

bool ovix_GL::prepareDraw() {
  const ovix_RenderState__ref& state = currentRenderState.ref();
  if (!state) return false;
  // On a switch, the previous state is deactivated before the new one is activated. The new one is
  // then remembered as last, so later draws skip the switch.
  if (state != lastRenderState.ref()) {
    if (lastRenderState) lastRenderState->deactivate();
    state->activate();
    lastRenderState = state;
  }
  // Pending settings are applied on every draw, not only on a switch. canDraw then decides whether
  // the draw call is sent at all.
  state->applyPending();
  return state->canDraw();
}

void ovix_GL::drawArrays(jint mode, jint first, jint count) {
  if (prepareDraw()) nativeGlDrawArrays(mode, first, count);
}

void ovix_GL::drawElements(jint mode, jint first, jint count) {
  // GL takes count before type, and first becomes a byte offset: indices are 2-byte unsigned
  // shorts, so first 6 starts at byte 12.
  if (prepareDraw()) nativeGlDrawElements(mode, count, kUnsignedShort, first * 2);
}

ovix_GLBuffer__ref ovix_GL::createBuffer(jint count, jint format, bool dynamic) {
  auto buffer = make<ovix_GLBuffer>();
  buffer->init(count, format, dynamic);
  return buffer;
}

ovix_Texture__ref ovix_GL::createTexture(jint width, jint height, jint format) {
  if (format < 0 || format >= ovix_TextureFormat::kCount) {
    // The check runs before any GL name is made, so a bad format creates no texture name.
    throwNew<java_lang_IllegalArgumentException>();
  }
  jint name = nativeGlGenTexture();
  // The new texture is bound on the kTexture1 unit, which leaves kTexture0's binding alone.
  // kTexture0 is made active again before returning.
  nativeGlActiveTexture(ovix_Texture::kTexture1);
  nativeGlBindTexture(ovix_Texture::kTexture2D, name);
  nativeGlTexParameteri(ovix_Texture::kTexture2D, kMagFilter, ovix_Texture::kLinear);
  nativeGlTexParameteri(ovix_Texture::kTexture2D, kMinFilter, ovix_Texture::kLinear);
  nativeGlTexParameteri(ovix_Texture::kTexture2D, ovix_Texture::kWrapT, ovix_Texture::kClampToEdge);
  nativeGlTexParameteri(ovix_Texture::kTexture2D, ovix_Texture::kWrapS, ovix_Texture::kClampToEdge);
  // All three tables are indexed by the format checked above. Null pixels reserve storage without
  // filling it.
  nativeGlTexImage2D(ovix_Texture::kTexture2D, 0, kInternalFormats[format], width, height, 0,
                     kPixelFormats[format], kPixelTypes[format], nullptr);
  auto texture = make<ovix_Texture>();
  texture->holder->name = static_cast<uint32_t>(name);
  texture->format = format;
  texture->width = width;
  texture->height = height;
  nativeGlActiveTexture(ovix_Texture::kTexture0);
  return texture;
}

void ovix_GL::bufferDataChanged(const ovix_GLBuffer__ref& buffer) {
  if (buffer && buffer->format == 0 && ovix_RenderState::indexBuffer) {
    ovix_RenderState::dirty |= ovix_RenderState::kIndexBufferBit;
  }
}

void initGlPixelStore() {
  // Assigns rather than ORs, so any capability bits set earlier are replaced.
  ovix_GLCaps::caps = 1 << ovix_GLCaps::kAnySizeTextures;
  // An alignment of 1 means rows carry no padding. uploadBytes in the natives reads this value
  // back when it checks pixel arrays.
  nativeGlPixelStorei(kGlPackAlignment, 1);
  nativeGlPixelStorei(kGlUnpackAlignment, 1);
}
