/*
 * Flat-colour drawing and clipping. The static calls forward to the back end in use, whose default
 * draws from one shared shape buffer. That buffer holds a unit square at vertices 0 to 3 and a
 * unit segment at kSegmentFirst; each call writes the fill or line transform to size and place the
 * shape, then draws it. Clip rectangles arrive in virtual pixels, are scaled to surface pixels and
 * kept inside the screen, and reach GL as the scissor box. clinit must run before init, and init
 * before any drawing, because shapeBuffer stays null until init.
 */
#include "engine/graphics/Graphics2D.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Display.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/System.h"
#include "engine/graphics/Affine2f.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2DBackend.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"
#include "runtime/Arith.h"

StaticRef<ovix_Rect__ref> ovix_Graphics2D::clipRect;
StaticRef<ovix_Rect__ref> ovix_Graphics2D::screenRect;
StaticRef<ovix_Affine2f__ref> ovix_Graphics2D::fillTransform;
StaticRef<ovix_Affine2f__ref> ovix_Graphics2D::lineTransform;
StaticRef<ovix_GLBuffer__ref> ovix_Graphics2D::shapeBuffer;

namespace {

// The display's fade and projection, drawn by this library.
struct DisplayDrawing : ovix_DisplayGraphics {
  void fillRect(jint colour, float x, float y, float width, float height) override {
    ovix_Graphics2D::fillRect(colour, x, y, width, height);
  }
  void setOrthoProjection(float left, float right, float bottom, float top, float near,
                          float far) override {
    ovix_GL::setOrthoProjection(left, right, bottom, top, near, far);
  }
};

// init installs this object's address into the display, so it lives as long as the program.
DisplayDrawing g_displayDrawing;

// v * surface / virtual, product first, truncating towards zero; 0 without a virtual
// size. 64-bit so that a large value cannot wrap.
jint scale(jint v, jint surface, jint virtualSize) {
  int64_t q = arith::div64(static_cast<int64_t>(v) * surface, virtualSize);
  if (q > INT32_MAX) return INT32_MAX;
  if (q < INT32_MIN) return INT32_MIN;
  return static_cast<jint>(q);
}

// Colour, texture, transform and vertex buffer are set again on every draw, so a texture or the
// image vertex buffer left by earlier drawing cannot leak into a flat shape.
void drawShape(jint colour, const ovix_Affine2f__ref& t, jint mode, jint first, jint count) {
  ovix_GL::setColor(colour);
  ovix_GL::setTexture(nullptr);
  ovix_GL::setTransformF(t);
  ovix_GL::setVertexBuffer(ovix_Graphics2D::shapeBuffer, 0);
  ovix_GL::drawArrays(mode, first, count);
}

}  // namespace

void ovix_Graphics2D::clinit() {
  clipRect = make<ovix_Rect>();
  screenRect = make<ovix_Rect>();
  fillTransform = make<ovix_Affine2f>();
  lineTransform = make<ovix_Affine2f>();
  // Making a buffer needs GL, so it waits for init.
  shapeBuffer = nullptr;
}

void ovix_Graphics2D::init() {
  auto array = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(array, kShapeVertices, ovix_VertexFormat::kPosition);
  // These four corners in triangle-strip order make two triangles that cover the unit square.
  nativeVertexArraySetXY(array, 0, 0.0f, 0.0f);
  nativeVertexArraySetXY(array, 1, 1.0f, 0.0f);
  nativeVertexArraySetXY(array, 2, 0.0f, 1.0f);
  nativeVertexArraySetXY(array, 3, 1.0f, 1.0f);
  // The unit segment runs from the origin to (1, 0), so a transform's first column alone gives the
  // line's direction and length.
  nativeVertexArraySetXY(array, kSegmentFirst, 0.0f, 0.0f);
  nativeVertexArraySetXY(array, kSegmentFirst + 1, 1.0f, 0.0f);
  shapeBuffer = ovix_GL::createBuffer(kShapeVertices, ovix_VertexFormat::kPosition, false);
  // The GL buffer now holds the vertices, so the CPU copy is freed.
  shapeBuffer->upload(array, 0, 0, kShapeVertices);
  nativeVertexArrayFree(array);
  // The bound that every setClip result is intersected with.
  screenRect->set(0, 0, ovix_System::getScreenWidth(), ovix_System::getScreenHeight());
  ovix_DisplayGraphics::install(&g_displayDrawing);
}

void ovix_Graphics2D::setClip(jint x, jint y, jint width, jint height) {
  ovix_Graphics2DBackend::current().setClip(x, y, width, height);
}

void ovix_Graphics2D::resetClip() { ovix_Graphics2DBackend::current().resetClip(); }

void ovix_Graphics2D::fillRect(jint colour, float x, float y, float width, float height) {
  ovix_Graphics2DBackend::current().fillRect(colour, x, y, width, height);
}

void ovix_Graphics2D::drawLine(jint colour, float x1, float y1, float x2, float y2) {
  ovix_Graphics2DBackend::current().drawLine(colour, x1, y1, x2, y2);
}

void RendererGraphics2D::setClip(jint x, jint y, jint width, jint height) {
  using G = ovix_Graphics2D;
  jint sw = ovix_Display::screenWidth;
  jint sh = ovix_Display::screenHeight;
  jint vw = ovix_Display::virtualWidth;
  jint vh = ovix_Display::virtualHeight;
  // Each axis scales by its own surface-to-virtual ratio, so a stretched display keeps the clip
  // over the same content.
  G::clipRect->set(scale(x, sw, vw), scale(y, sh, vh), scale(width, sw, vw),
                   scale(height, sh, vh));
  // The intersection can leave a zero or negative size; applyClip turns that into an empty scissor
  // box.
  G::clipRect->setIntersection(G::clipRect, G::screenRect);
  G::applyClip();
}

// No scaling here: the arguments are already surface pixels, such as a saved scissor box, so a new
// clip can nest inside an outer one.
void ovix_Graphics2D::intersectClip(jint x, jint y, jint width, jint height) {
  auto outer = make<ovix_Rect>();
  outer->set(x, y, width, height);
  clipRect->setIntersection(clipRect, outer);
  applyClip();
}

void ovix_Graphics2D::setSurfaceClip(jint x, jint y, jint width, jint height) {
  clipRect->set(x, y, width, height);
  applyClip();
}

void ovix_Graphics2D::applyClip() {
  const ovix_Rect& r = *clipRect.get();
  if (r.width > 0 && r.height > 0) {
    ovix_GL::setScissor(r.x, r.y, r.width, r.height);
  } else {
    ovix_GL::setScissor(0, 0, 0, 0);
  }
  // The test stays on even for an empty box, so an empty clip blocks all drawing instead of
  // lifting the clip.
  ovix_GL::setScissorEnabled(true);
}

// clipRect is left as it was; the next setClip overwrites it.
void RendererGraphics2D::resetClip() { ovix_GL::setScissorEnabled(false); }

// The unit square scaled by (width, height) and moved by (x, y): for (10, 20, 30, 5), corner (1,
// 1) lands at (40, 25).
void RendererGraphics2D::fillRect(jint colour, float x, float y, float width, float height) {
  const auto& fillTransform = ovix_Graphics2D::fillTransform;
  ovix_Affine2f& t = *fillTransform.get();
  t.a = width;
  t.b = 0.0f;
  t.c = 0.0f;
  t.d = height;
  t.tx = x;
  t.ty = y;
  drawShape(colour, fillTransform, ovix_GL::kTriangleStrip, ovix_Graphics2D::kSquareFirst, 4);
}

void RendererGraphics2D::drawLine(jint colour, float x1, float y1, float x2, float y2) {
  const auto& fillTransform = ovix_Graphics2D::fillTransform;
  const auto& lineTransform = ovix_Graphics2D::lineTransform;
  float dx = x2 - x1;
  float dy = y2 - y1;
  // Horizontal lines skip the square root: a = dx alone carries the segment's end point to (x1 +
  // dx, y1), and d has no effect because the segment's y is 0.
  if (y1 == y2) {
    ovix_Affine2f& t = *fillTransform.get();
    t.a = dx;
    t.b = 0.0f;
    t.c = 0.0f;
    t.d = dx;
    t.tx = x1;
    t.ty = y1;
    drawShape(colour, fillTransform, ovix_GL::kLines, ovix_Graphics2D::kSegmentFirst, 2);
    return;
  }
  float length = std::sqrt(dx * dx + dy * dy);
  if (!(length >= 1.0f)) return;  // also refuses NaN
  // Rotation by the direction, scaled by the length: (1, 0) maps onto (dx, dy).
  ovix_Affine2f& t = *lineTransform.get();
  // Example: (0, 0) to (3, 4) gives length 5, cs 0.6 and sn 0.8, so a = 3 and c = 4 carry (1, 0)
  // onto (3, 4).
  float cs = dx / length;
  float sn = dy / length;
  t.a = length * cs;
  t.b = -length * sn;
  t.c = length * sn;
  t.d = length * cs;
  t.tx = x1;
  t.ty = y1;
  drawShape(colour, lineTransform, ovix_GL::kLines, ovix_Graphics2D::kSegmentFirst, 2);
}
