/*
 * Builds a rectangular border's vertex positions in a vertex array that every frame shape shares,
 * then copies them into the shape's own GL buffer. draw offsets the strip by the anchor and draws
 * it with the shape's colour. The buffer exists only after setSize has run, and init calls it.
 */
#include "engine/graphics/FrameShape.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"

StaticRef<ovix_VertexArray__ref> ovix_FrameShape::scratch;

void ovix_FrameShape::init(jint w, jint h, jint t) {
  width = 0;
  height = 0;
  thickness = 0;
  color = -1;
  setSize(w, h, t);
}

void ovix_FrameShape::setSize(jint w, jint h, jint t) {
  // The rebuild is skipped only when a buffer already exists, so the first call from init always
  // builds, even for a zero size.
  if (w == width && h == height && t == thickness && buffer) return;
  width = w;
  height = h;
  thickness = t;
  // The scratch array is created on first use and shared by all shapes. It only carries positions
  // until the upload below copies them.
  if (!scratch) {
    scratch = make<ovix_VertexArray>();
    nativeVertexArrayAllocate(scratch, kVertices, ovix_VertexFormat::kPosition);
  }
  const float W = static_cast<float>(w), H = static_cast<float>(h), T = static_cast<float>(t);
  // Top, right, bottom and left bands; the repeated vertices join them with empty
  // triangles.
  const float xy[kVertices][2] = {{0, 0},     {0, T},     {W, 0},     {W, T},
                                  {W, T},     {W - T, T}, {W, H},     {W - T, H},
                                  {W - T, H}, {W - T, H - T}, {0, H}, {0, H - T},
                                  {0, H - T}, {T, H - T}, {0, T},     {T, T}};
  for (jint i = 0; i < kVertices; ++i) nativeVertexArraySetXY(scratch, i, xy[i][0], xy[i][1]);
  // The vertex count is fixed, so each shape keeps one buffer and refills it on later resizes.
  if (!buffer) buffer = ovix_GL::createBuffer(kVertices, ovix_VertexFormat::kPosition, false);
  buffer->upload(scratch, 0, 0, kVertices);
}

void ovix_FrameShape::draw(jint x, jint y, jint anchor) {
  if (!buffer) return;  // never sized: nothing to draw
  x += ovix_Drawable::anchorDx(anchor, width);
  y += ovix_Drawable::anchorDy(anchor, height);
  ovix_GL::setColor(color);
  // Clears any texture left by an earlier draw.
  ovix_GL::setTexture(nullptr);
  ovix_GL::setTranslation(static_cast<float>(x), static_cast<float>(y));
  ovix_GL::setVertexBuffer(buffer, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, kVertices);
}
