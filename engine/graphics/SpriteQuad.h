// A drawable quad showing one frame of an atlas: each frame has its own textured quad in
// a shared vertex buffer, and the frame's atlas image number picks the page texture.
// The table is empty (get answers null) until buildFromImageAtlas fills it.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(ovix_SpriteQuad);

struct ovix_SpriteQuad : ovix_Object {
  OVIX_CLASS(ovix_SpriteQuad, ovix_Object)

  // Six shorts per frame; the third is the atlas image number the frame shows.
  static constexpr jint kFrameShorts = 6;

  // The colour premultiplied as ovix_Drawable::premultiply does it.
  void setColor(jint argb, jint additive);
  void setFrame(jint n) noexcept { frame = n; }
  // Nothing is drawn without a vertex buffer, an atlas, a valid frame or a page image.
  void draw(const ovix_AffineFP__ref& t);
  // Element n of the table; null without a table or outside it.
  static ovix_SpriteQuad__ref get(jint n);
  // Fills the table from the image atlas that ovix_Image::loadAtlas found: quad n has one
  // frame, image n, placed as ovix_Image places its quad. Run after loadAtlas (with its
  // pages loaded, or the quads of unloaded pages keep texture coordinates 0). Without an
  // atlas the table is emptied.
  static void buildFromImageAtlas();

  short__array__ref frames;
  jint firstVertex = 0;
  jint frame = 0;
  jint color = -1;

  static StaticRef<ovix_SpriteQuad__array__ref> table;
  static StaticRef<ovix_GLBuffer__ref> vertexBuffer;
  static StaticRef<ovix_SpriteSheet__ref> atlas;
};
