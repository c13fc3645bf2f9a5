#include "engine/text/BitmapTextSprite.h"

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/VertexPagePool.h"

StaticRef<ovix_VertexPagePool__ref> ovix_BitmapTextSprite::pool;

ovix_BitmapTextSprite::ovix_BitmapTextSprite() {
  if (!pool) pool = make<ovix_VertexPagePool>(ovix_VertexFormat::kPositionColourUV);
  slice = pool->newSlice(this);
}

void ovix_BitmapTextSprite::dispose() {
  capacity = 0;
  // The range may go to another sprite at once: drawing it would show that one's text.
  indexCount = 0;
  vertexCount = 0;
  page = nullptr;
  slice->free();
}

void ovix_BitmapTextSprite::draw() {
  if (indexCount == 0) return;
  ovix_GL::setColor(color);
  ovix_GL::setTexture(texture);
  ovix_GL::setIndexBuffer(indexBuffer);
  ovix_GL::setVertexBuffer(page, firstVertex);
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, indexCount);
}

void ovix_BitmapTextSprite::setFont(const ovix_Font__ref& f) {
  // Only a bitmap font lays out glyph quads; any other leaves the sprite empty.
  bitmapFont = isInstanceOf<ovix_BitmapFont>(f) ? ref_cast<ovix_BitmapFont__ref>(f) : nullptr;
  ovix_TextSprite::setFont(f);
}

ovix_TextSprite__ref ovix_BitmapTextSprite::setChars(const char__array__ref& chars, jint start,
                                                     jint length, jint align) {
  ovix_BitmapTextSprite__ref self(this);
  if (bitmapFont) bitmapFont->layout(self, chars, start, length, align);
  return self;
}

void ovix_BitmapTextSprite::setGeometry(const ovix_Texture__ref& glyphTexture, jint w, jint h,
                                        const ovix_VertexArray__ref& vertices, jint quads) {
  width = w;
  height = h;
  texture = glyphTexture;
  constexpr jint kMaxQuads = ovix_VertexPagePool::kPageSize / 4;
  if (quads > kMaxQuads) quads = kMaxQuads;
  if (quads < 0) quads = 0;
  vertexCount = 4 * quads;
  if (capacity < vertexCount) {
    slice->free();
    // Nothing is kept of the old range until the new one is granted: a failed request
    // must not leave the sprite writing into a range it gave back.
    capacity = 0;
    indexCount = 0;
    page = nullptr;
    const jint wanted = (vertexCount + ovix_BitmapFont::kVertexStep - 1) /
                        ovix_BitmapFont::kVertexStep * ovix_BitmapFont::kVertexStep;
    slice->allocate(wanted);
    capacity = wanted;
    page = slice->getPage();
    firstVertex = slice->getOffset();
  }
  indexCount = 6 * quads;
  if (quads == 0) return;
  indexBuffer = ovix_Drawable::getQuadIndexBuffer(quads);
  page->upload(vertices, 0, firstVertex, vertexCount);
}
