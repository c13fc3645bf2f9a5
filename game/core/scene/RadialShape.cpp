/*
 * Reads the element list of a radial shape and turns it into one GPU mesh. read scales the
 * positions to the virtual size. build writes four vertices per element into a temporary vertex
 * array, uploads them, and sets indexBuffer last, so a build that stops early leaves the shape
 * unbuilt. draw culls by the stored bounds and issues one indexed draw. The two static rectangles
 * are scratch space shared by every shape.
 */
#include "game/core/scene/RadialShape.h"

#include <cmath>

#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Geom.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/RectFP.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"

StaticRef<ovix_Rect__ref> game_RadialShape::frameRect;
StaticRef<ovix_Rect__ref> game_RadialShape::screenBounds;

namespace {

constexpr float kPi = 3.1415927f;

// Converts a float to 16.16 fixed point; for example, 1.5 becomes 98304.
jint toFixed(float v) { return arith::f2i(static_cast<double>(v) * 65536.0); }

}  // namespace

void game_RadialShape::clinit() {
  frameRect = make<ovix_Rect>();
  screenBounds = make<ovix_Rect>();
}

void game_RadialShape::read(const ovix_DataReader__ref& reader) {
  ovix_DataReader& r = *reader;
  animationId = r.readShort();
  const jint n = game_fields::inRange(r.readShort(), 0, kMaxElements,
                                      strings::radialElementCountOutOfRange);
  elementX = newShortArray(n);
  elementY = newShortArray(n);
  elementAngle = newByteArray(n);
  elementScale = newShortArray(n);
  elementPart = newByteArray(n);
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  for (jint i = 0; i < n; ++i) {
    // Example: at a virtual width of 1280, a design x of 512 becomes 1280 * 512 / 1024 = 640.
    elementX->data[i] = static_cast<jshort>(w * r.readShort() / game_Timeline::kLayoutWidth);
    elementY->data[i] = static_cast<jshort>(h * r.readShort() / game_Timeline::kLayoutHeight);
    elementAngle->data[i] = static_cast<jbyte>(r.readByte());
    elementScale->data[i] = static_cast<jshort>(r.readShort());
    elementPart->data[i] = static_cast<jbyte>(r.readByte());
  }
}

void game_RadialShape::build() {
  // indexBuffer is assigned only at the end of a full build, so it alone marks the shape as built.
  if (indexBuffer) return;
  ovix_Animation__ref anim;
  try {
    anim = ovix_Animation::get(animationId);
  } catch (const java_lang_IndexOutOfBoundsException__ref&) {
    return;  // not in the bank: the shape stays unbuilt and draws nothing
  }
  ovix_Texture__ref atlasTexture = anim->getTexture();
  const ovix_SpriteSheet__ref& atlas = ovix_Animation::getAtlas();
  if (!atlasTexture || !atlas) return;
  const float tw = static_cast<float>(atlasTexture->getWidth());
  const float th = static_cast<float>(atlasTexture->getHeight());
  // These sizes divide the frame coordinates below to give texture coordinates in 0 to 1, so a
  // zero size is turned away here.
  if (tw <= 0.0f || th <= 0.0f) return;
  texture = atlasTexture;

  const jint n = elementCount();
  auto vertices = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(vertices, 4 * n, ovix_VertexFormat::kPositionUV);
  ovix_Rect& frame = *frameRect.get();
  for (jint i = 0; i < n; ++i) {
    const jint part = elementPart->data[i];
    const ovix_RectFP& bounds = *anim->getPartBounds(0, part);
    // Part bounds are 16.16; the shift keeps whole pixels and drops the fraction.
    const float left = static_cast<float>(bounds.left >> 16);
    const float top = static_cast<float>(bounds.top >> 16);
    const float right = static_cast<float>(bounds.right >> 16);
    const float bottom = static_cast<float>(bounds.bottom >> 16);
    // A part outside the animation has no picture: its quad samples nothing.
    frame.set(0, 0, 0, 0);
    atlas->getFrameRect(frameRect, anim->getPartImage(part));
    // The angle is a signed byte of degrees, so it runs from -128 to 127; the scale is in percent.
    // Example: angle 90 and scale 200 give cos·k ≈ 0 and sin·k = 2.
    const float r = static_cast<float>(elementAngle->data[i]) * kPi / 180.0f;
    const float k = static_cast<float>(elementScale->data[i]) / 100.0f;
    nativeVertexArraySetRotatedQuadUV(
        vertices, 4 * i, elementX->data[i], elementY->data[i], std::cos(r) * k, std::sin(r) * k,
        left, top, right, bottom, frame.x / tw, frame.y / th, (frame.x + frame.width) / tw,
        (frame.y + frame.height) / th);
  }
  // With no elements, the bounds keep their earlier values (0 at first) and no vertex buffer is
  // made, so draw returns early.
  if (n > 0) {
    float ltrb[4] = {};
    nativeVertexArrayBounds(vertices, ltrb, 0, 4 * n);
    boundsLeft = toFixed(ltrb[0]);
    boundsTop = toFixed(ltrb[1]);
    boundsRight = toFixed(ltrb[2]);
    boundsBottom = toFixed(ltrb[3]);
  }
  // Any buffer left by an earlier pass is disposed of before a new one is made.
  if (vertexBuffer) vertexBuffer->dispose();
  vertexBuffer = nullptr;
  if (n > 0) {
    vertexBuffer = ovix_GL::createBuffer(4 * n, ovix_VertexFormat::kPositionUV, false);
    vertexBuffer->upload(vertices, 0, 0, 4 * n);
  }
  nativeVertexArrayFree(vertices);
  indexBuffer = ovix_Drawable::getQuadIndexBuffer(n);
}

void game_RadialShape::draw(const ovix_AffineFP__ref& transform, jint argb) {
  if (!indexBuffer || !vertexBuffer || !texture) return;
  ovix_Geom::transformBounds(screenBounds, transform, boundsLeft, boundsTop, boundsRight,
                             boundsBottom);
  const ovix_Rect& b = *screenBounds.get();
  // The bounds are 16.16, like the screen size shifted by 16 below; the 64-bit sums keep x + width
  // from overflowing.
  const int64_t x0 = b.x, y0 = b.y;
  const int64_t x1 = x0 + b.width, y1 = y0 + b.height;
  const int64_t w = int64_t{ovix_Display::virtualWidth} << 16;
  const int64_t h = int64_t{ovix_Display::virtualHeight} << 16;
  if (x0 > w || x1 < 0 || y0 > h || y1 < 0) return;
  ovix_GL::setTransform(transform);
  ovix_GL::setColor(argb);
  ovix_GL::setTexture(texture);
  ovix_GL::setIndexBuffer(indexBuffer);
  ovix_GL::setVertexBuffer(vertexBuffer, 0);
  // Each element's quad takes six indices (two triangles over its four vertices), hence 6 × the
  // element count.
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 6 * elementCount());
}
