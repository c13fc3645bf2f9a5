/*
 * Draws atlas frames as textured quads: buildFromImageAtlas writes four vertices per atlas frame
 * into one shared vertex buffer and gives quad n frame data naming image n, and draw turns the
 * chosen frame into a page texture and a four-vertex triangle strip. All quads share the static
 * table, buffer and atlas.
 */
#include "engine/graphics/SpriteQuad.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"

StaticRef<ovix_SpriteQuad__array__ref> ovix_SpriteQuad::table;
StaticRef<ovix_GLBuffer__ref> ovix_SpriteQuad::vertexBuffer;
StaticRef<ovix_SpriteSheet__ref> ovix_SpriteQuad::atlas;

void ovix_SpriteQuad::setColor(jint argb, jint additive) {
  color = ovix_Drawable::premultiply(argb, additive);
}

void ovix_SpriteQuad::draw(const ovix_AffineFP__ref& t) {
  // Six shorts per frame, so a six-short array allows only frame 0.
  if (!vertexBuffer || !atlas || !frames || frame < 0 ||
      frame >= frames->length / kFrameShorts) {
    return;
  }
  jint imageNumber = frames->data[kFrameShorts * frame + 2];
  ovix_Image__ref page = atlas->getFramePageImage(imageNumber);
  if (!page) return;
  // The pending colour, transform, texture and buffer are set first, since drawArrays draws with
  // them.
  ovix_GL::setColor(color);
  ovix_GL::setTransform(t);
  ovix_GL::setTexture(page->getTexture());
  ovix_GL::setVertexBuffer(vertexBuffer, 0);
  // Quad n starts at vertex 4n, so its frame 0 draws vertices 4n to 4n + 3.
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, firstVertex + 4 * frame, 4);
}

void ovix_SpriteQuad::buildFromImageAtlas() {
  // Cleared first, so during a rebuild get answers null and draw returns early.
  table = nullptr;
  vertexBuffer = nullptr;
  atlas = ovix_Image::atlas.ref();
  const jint count = atlas ? atlas->getFrameCount() : 0;
  auto quads = make<ovix_SpriteQuad__array>(count);
  if (count > 0) {
    constexpr jint kFormat = ovix_VertexFormat::kPositionColourUV;
    auto va = make<ovix_VertexArray>();
    nativeVertexArrayAllocate(va, 4 * count, kFormat);
    const jshort* rects = atlas->getFrameRects()->data;
    for (jint n = 0; n < count; ++n) {
      ovix_Image__ref page = atlas->getFramePageImage(n);
      // A page not yet loaded gives a null texture for its quad.
      ovix_Texture__ref texture = page ? page->getTexture() : nullptr;
      const jshort* r = rects + 4 * n;
      ovix_Image::writeQuadVertices(va, 4 * n, r[0], r[1], r[2], r[3], texture);
      auto quad = make<ovix_SpriteQuad>();
      quad->frames = newShortArray(kFrameShorts);
      quad->frames->data[2] = static_cast<jshort>(n);
      quad->firstVertex = 4 * n;
      quads->data[n] = quad;
    }
    ovix_GLBuffer__ref buffer = ovix_GL::createBuffer(4 * count, kFormat, false);
    buffer->upload(va, 0, 0, 4 * count);
    // The vertex array is freed only once its data is in the GL buffer.
    nativeVertexArrayFree(va);
    vertexBuffer = buffer;
  }
  table = quads;
}

ovix_SpriteQuad__ref ovix_SpriteQuad::get(jint n) {
  if (!table || n < 0 || n >= table->length) return nullptr;
  return table->data[n];
}
