// A drawable showing a rectangular region of a texture. Every image owns one quad in a
// single shared vertex buffer, so drawing any image is a 4-vertex strip from that one
// buffer and switching images never rebinds vertex attributes. Quads are never given
// back: the count grows with the number of images ever set up.
#pragma once

#include "engine/graphics/Drawable.h"

struct ovix_Image : ovix_Drawable {
  OVIX_CLASS(ovix_Image, ovix_Drawable)

  // The first growth makes room for this many quads; later ones double.
  static constexpr jint kFirstQuads = 256;

  // Back to no quads and no buffer, as at start (a renderer made anew).
  static void reset();

  void dispose() override;  // the texture's GL name is deleted now
  void run() override;      // a quad when the image has none
  void draw() override;

  // Defines the region (texture pixels) and writes the quad.
  void set(jint x, jint y, jint width, jint height, const ovix_Texture__ref& texture);
  // A new image of a region relative to this one, sharing the texture, with its quad.
  ovix_Image__ref getSubImage(jint x, jint y, jint width, jint height);
  // Draws the part (sx, sy, w, h) of the image with its corner at (x, y), within any
  // clip already in force, which is put back afterwards.
  void drawRegion(jint sx, jint sy, jint w, jint h, jint x, jint y);
  jint getX() const noexcept { return sourceX; }
  jint getY() const noexcept { return sourceY; }
  const ovix_Texture__ref& getTexture() const noexcept { return texture; }
  bool isTextureGone() const noexcept;

  // Frame image n of the shared image atlas, made on first use and kept; null before
  // loadAtlas found the atlas or when its page is not loaded.
  static ovix_Image__ref get(jint n);
  // The atlas becomes the sheet of the content's image-atlas name; with loadNow its
  // pages are loaded and all its frame images made.
  static void loadAtlas(bool loadNow);

  // The first vertex of a new quad for the image, growing the buffer when full.
  static jint allocateQuad(ovix_Image* image);
  // Writes quad k from the image into the vertex array and uploads it.
  static void writeQuad(jint k, ovix_Image* image);
  // Writes the four vertices from `vertex` on of a w x h quad with its corner at the
  // origin, showing the texture region (x, y, w, h) in white; how every image quad and
  // sprite quad is placed.
  static void writeQuadVertices(const ovix_VertexArray__ref& va, jint vertex, jint x, jint y,
                                jint w, jint h, const ovix_Texture__ref& texture);

  jint sourceX = 0;
  jint sourceY = 0;
  jint quad = -1;
  ovix_Texture__ref texture;

  static jint quadCount;
  static jint quadCapacity;
  static StaticRef<ovix_GLBuffer__ref> vertexBuffer;
  static StaticRef<ovix_VertexArray__ref> vertexArray;
  static StaticRef<ovix_SpriteSheet__ref> atlas;
};
