#include "engine/graphics/SpriteQuad.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"

StaticRef<ovix_SpriteQuad__array__ref> ovix_SpriteQuad::table;
StaticRef<ovix_GLBuffer__ref> ovix_SpriteQuad::vertexBuffer;
StaticRef<ovix_SpriteSheet__ref> ovix_SpriteQuad::atlas;

void ovix_SpriteQuad::setColor(jint argb, bool additive) {
  color = ovix_Drawable::premultiply(argb, additive);
}

void ovix_SpriteQuad::draw(const ovix_AffineFP__ref& t) {
  if (!vertexBuffer || !atlas || !frames || frame < 0 ||
      frame >= frames->length / kFrameShorts) {
    return;
  }
  jint imageNumber = frames->data[kFrameShorts * frame + 2];
  ovix_Image__ref page = atlas->getFramePageImage(imageNumber);
  if (!page) return;
  ovix_GL::setColor(color);
  ovix_GL::setTransform(t);
  ovix_GL::setTexture(page->getTexture());
  ovix_GL::setVertexBuffer(vertexBuffer, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, firstVertex + 4 * frame, 4);
}

ovix_SpriteQuad__ref ovix_SpriteQuad::get(jint n) {
  if (!table || n < 0 || n >= table->length) return nullptr;
  return table->data[n];
}
