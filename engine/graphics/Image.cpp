/*
 * Images share one CPU vertex array and one GL buffer made from it. An image takes its quad once,
 * through set or run; writeQuad rewrites and uploads only those four vertices, and draw binds the
 * shared buffer and strips from the quad's first vertex. reset clears this static state.
 */
#include "engine/graphics/Image.h"

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"

jint ovix_Image::quadCount = 0;
jint ovix_Image::quadCapacity = 0;
StaticRef<ovix_GLBuffer__ref> ovix_Image::vertexBuffer;
StaticRef<ovix_VertexArray__ref> ovix_Image::vertexArray;
StaticRef<ovix_SpriteSheet__ref> ovix_Image::atlas;

namespace {

constexpr jint kFormat = ovix_VertexFormat::kPositionColourUV;

}  // namespace

void ovix_Image::reset() {
  quadCount = 0;
  quadCapacity = 0;
  vertexBuffer = nullptr;
  // The CPU vertex array is freed explicitly here, not simply dropped with the reference.
  if (vertexArray) nativeVertexArrayFree(vertexArray);
  vertexArray = nullptr;
  atlas = nullptr;
}

void ovix_Image::dispose() {
  if (texture) {
    texture->dispose();
    texture = nullptr;
  }
}

void ovix_Image::run() {
  if (quad == -1) quad = allocateQuad(this);
}

void ovix_Image::draw() {
  ovix_GL::setColor(color);
  ovix_GL::setTexture(texture);
  ovix_GL::setVertexBuffer(vertexBuffer, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, quad, 4);
}

void ovix_Image::set(jint x, jint y, jint w, jint h, const ovix_Texture__ref& t) {
  sourceX = x;
  sourceY = y;
  width = w;
  height = h;
  texture = t;
  if (quad == -1) {
    quad = allocateQuad(this);
  } else {
    // quad holds the first vertex, so quad / 4 is the quad number: quad 12 is quad 3, vertices 12
    // to 15, rewritten in place.
    writeQuad(quad / 4, this);
  }
}

ovix_Image__ref ovix_Image::getSubImage(jint x, jint y, jint w, jint h) {
  auto image = make<ovix_Image>();
  // Offsets are relative to this image's own region, so sub-images of sub-images add up.
  image->set(sourceX + x, sourceY + y, w, h, texture);
  return image;
}

void ovix_Image::drawRegion(jint sx, jint sy, jint w, jint h, jint x, jint y) {
  // The clip in force, in surface pixels, to draw within and to put back.
  bool outer = ovix_GL::scissorEnabled;
  const ovix_Rect& box = *ovix_GL::scissorRect.get();
  jint ox = box.x, oy = box.y, ow = box.width, oh = box.height;
  // The new clip is given in virtual pixels; intersecting it with the saved surface box keeps the
  // draw inside the outer clip.
  ovix_Graphics2D::setClip(x, y, w, h);
  if (outer) ovix_Graphics2D::intersectClip(ox, oy, ow, oh);
  // Shifting the image by (x - sx, y - sy) puts source pixel (sx, sy) at (x, y): with sx = 16 and
  // x = 100 the image starts at 84.
  drawAnchored(0, static_cast<float>(x - sx), static_cast<float>(y - sy));
  if (outer) {
    ovix_Graphics2D::setSurfaceClip(ox, oy, ow, oh);
  } else {
    ovix_Graphics2D::resetClip();
  }
}

bool ovix_Image::isTextureGone() const noexcept { return !texture || texture->isDeleted(); }

jint ovix_Image::allocateQuad(ovix_Image* image) {
  jint n = quadCount;
  if (n == quadCapacity) {
    // Capacity is the larger of 2n and kFirstQuads: n = 0 gives 256, then n = 256 gives 512.
    jint capacity = 2 * n > kFirstQuads ? 2 * n : kFirstQuads;
    if (vertexArray) {
      nativeVertexArrayResize(vertexArray, capacity * 4);
      if (vertexBuffer) vertexBuffer->dispose();
    } else {
      vertexArray = make<ovix_VertexArray>();
      nativeVertexArrayAllocate(vertexArray, capacity * 4, kFormat);
    }
    // The GL buffer has a fixed size, so a larger one is made and the first n quads are uploaded
    // again from the CPU array, which holds every quad's vertices.
    vertexBuffer = ovix_GL::createBuffer(capacity * 4, kFormat, false);
    if (n > 0) vertexBuffer->upload(vertexArray, 0, 0, 4 * n);
    quadCapacity = capacity;
  }
  quadCount = n + 1;
  writeQuad(n, image);
  // Callers store this first vertex index, not the quad number.
  return 4 * n;
}

void ovix_Image::writeQuad(jint k, ovix_Image* image) {
  writeQuadVertices(vertexArray, 4 * k, image->sourceX, image->sourceY, image->width,
                    image->height, image->texture);
  vertexBuffer->upload(vertexArray, 4 * k, 4 * k, 4);
}

void ovix_Image::writeQuadVertices(const ovix_VertexArray__ref& va, jint vertex, jint x, jint y,
                                   jint w, jint h, const ovix_Texture__ref& t) {
  float left = 0, top = 0, right = 0, bottom = 0;
  // A missing or empty texture leaves the coordinates at 0 rather than dividing by 0.
  if (t && t->width > 0 && t->height > 0) {
    float tw = static_cast<float>(t->width);
    float th = static_cast<float>(t->height);
    left = static_cast<float>(x) / tw;
    top = static_cast<float>(y) / th;
    right = static_cast<float>(x + w) / tw;
    bottom = static_cast<float>(y + h) / th;
  }
  // A colour of -1 is the white the header names, and the quad's corner sits at the origin.
  nativeVertexArraySetQuadColorUV(va, vertex, -1, 0.0f, 0.0f, static_cast<float>(w),
                                  static_cast<float>(h), left, top, right, bottom);
}

ovix_Image__ref ovix_Image::get(jint n) {
  if (!atlas) return nullptr;
  return atlas->getFrameImage(n);
}

void ovix_Image::loadAtlas(bool loadNow) {
  atlas = ovix_SpriteSheet::find(strings::imageAtlasName);
  if (loadNow && atlas) {
    atlas->loadPages();
    atlas->loadAllFrames();
  }
}
