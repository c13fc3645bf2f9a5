/*
 * Implements the drawable base's colour helpers, anchor offsets and placement methods, and keeps
 * the shared quad index buffer. Each placement method hands a transform to ovix_GL and then calls
 * the subclass's draw, which reads that current transform. drawAnchoredTransformed copies its
 * argument into the one static scratch transform and changes only the copy, so the caller's t is
 * left as it was. The quad index buffer and its capacity are static, and clinit resets them.
 */
#include "engine/graphics/Drawable.h"

#include <cstdint>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexArray.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"

StaticRef<ovix_AffineFP__ref> ovix_Drawable::scratchTransform;
StaticRef<ovix_GLBuffer__ref> ovix_Drawable::quadIndexBuffer;
jint ovix_Drawable::quadIndexCapacity = 0;

void ovix_Drawable::clinit() {
  scratchTransform = make<ovix_AffineFP>();
  quadIndexBuffer = nullptr;
  quadIndexCapacity = 0;
}

jint ovix_Drawable::premultiply(jint argb, jint additive) noexcept {
  uint32_t c = static_cast<uint32_t>(argb);
  uint32_t a = c >> 24;
  // With 0x80FF0000, red becomes (255 * 128 + 127) / 255 = 128, so additive 0 gives 0x80800000 and
  // additive 1 gives 0x00800000.
  uint32_t r = (((c >> 16) & 0xFF) * a + 127) / 255;
  uint32_t g = (((c >> 8) & 0xFF) * a + 127) / 255;
  uint32_t b = ((c & 0xFF) * a + 127) / 255;
  uint32_t outAlpha = a & (static_cast<uint32_t>(additive) - 1u);
  return static_cast<jint>((outAlpha << 24) | (r << 16) | (g << 8) | b);
}

jint ovix_Drawable::colorWithAlpha(jint rgb, jint alpha, jint additive) noexcept {
  uint32_t c = (static_cast<uint32_t>(rgb) & 0xFFFFFF) | ((static_cast<uint32_t>(alpha) & 0xFF) << 24);
  return premultiply(static_cast<jint>(c), additive);
}

jint ovix_Drawable::grey(jint level) noexcept {
  uint32_t l = static_cast<uint32_t>(level) & 0xFF;
  return static_cast<jint>((l << 24) | (l << 16) | (l << 8) | l);
}

jint ovix_Drawable::greyAlpha(jint level, jint alpha) noexcept {
  uint32_t l = static_cast<uint32_t>(level) & 0xFF;
  uint32_t a = static_cast<uint32_t>(alpha) & 0xFF;
  return static_cast<jint>((a << 24) | (l << 16) | (l << 8) | l);
}

jint ovix_Drawable::anchorDx(jint anchor, jint w) noexcept {
  // A width of 5, centred, gives -(5 >> 1) = -2.
  if (anchor & kHCenter) return -(w >> 1);
  if (anchor & kRight) return -w;
  return 0;
}

jint ovix_Drawable::anchorDy(jint anchor, jint h) noexcept {
  if (anchor & kVCenter) return -(h >> 1);
  if (anchor & kBottom) return -h;
  return 0;
}

void ovix_Drawable::drawAnchored(jint anchor, float x, float y) {
  // Halves by arithmetic shift of the int size, as the anchored image and text agree.
  x += static_cast<float>(anchorDx(anchor, width));
  y += static_cast<float>(anchorDy(anchor, height));
  ovix_GL::setTranslation(x, y);
  draw();
}

void ovix_Drawable::drawAnchoredTransformed(jint x, jint y, jint anchor,
                                            const ovix_AffineFP__ref& t) {
  const ovix_AffineFP__ref& s = scratchTransform;
  s->set(t);
  // 16.16 offsets: the anchor is applied in the drawable's own space.
  s->translate(arith::shl(anchorDx(anchor, width), 16), arith::shl(anchorDy(anchor, height), 16));
  s->addTranslation(x, y);
  ovix_GL::setTransform(s);
  draw();
}

void ovix_Drawable::drawWithTransform(const ovix_AffineFP__ref& t) {
  ovix_GL::setTransform(t);
  draw();
}

void ovix_Drawable::drawWithTransformF(const ovix_Affine2f__ref& t) {
  ovix_GL::setTransformF(t);
  draw();
}

void ovix_Drawable::drawWithMatrix(const ovix_Matrix4FP__ref& m) {
  ovix_GL::setTransformMatrixFP(m);
  draw();
}

ovix_GLBuffer__ref ovix_Drawable::getQuadIndexBuffer(jint quads) {
  // A request of zero or less, or one the current buffer already covers, returns that buffer
  // unchanged.
  if (quadIndexBuffer && quadIndexCapacity >= quads) return quadIndexBuffer;
  // Above 357913941 quads, the index count of six per quad would overflow an int.
  if (quads > 0x7FFFFFFF / 6) throwNew<java_lang_IllegalArgumentException>();
  // A request for 10 quads builds 1024 quads, which is 6144 indices, and records 1024 as the
  // capacity.
  jint n = quads > kMinQuads ? quads : kMinQuads;
  jint indices = n * 6;
  auto array = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(array, indices, ovix_VertexFormat::kIndexFormat);
  nativeVertexArrayFillQuadIndices(array, 0, indices);
  ovix_GLBuffer__ref buffer =
      ovix_GL::createBuffer(indices, ovix_VertexFormat::kIndexFormat, false);
  buffer->upload(array, 0, 0, indices);
  // The staging array is freed once its contents are uploaded; only the GL buffer is kept.
  nativeVertexArrayFree(array);
  quadIndexBuffer = buffer;
  quadIndexCapacity = n;
  return buffer;
}
