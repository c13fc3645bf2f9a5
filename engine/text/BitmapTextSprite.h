// The text sprite of bitmap fonts: the glyph quads of one text in a range of the shared
// vertex page pool, drawn with one indexed draw call. The range grows in steps of 128
// vertices and never shrinks while the sprite lives.
#pragma once

#include "engine/text/TextSprite.h"

struct ovix_BitmapTextSprite : ovix_TextSprite {
  OVIX_CLASS(ovix_BitmapTextSprite, ovix_TextSprite)

  // Makes the pool on first use and takes a slice of it as the aux record.
  ovix_BitmapTextSprite();

  // Returns the range at once; the sprite then draws nothing.
  void dispose() override;
  // One draw of the text's quads with the drawable's colour.
  void draw() override;
  void setFont(const ovix_Font__ref& font) override;
  // The bitmap font's layout of the range.
  ovix_TextSprite__ref setChars(const char__array__ref& chars, jint start, jint length,
                                jint align) override;

  // Called by the layout: the new size, texture and quads. More quads than one page
  // holds are cut to a page.
  void setGeometry(const ovix_Texture__ref& glyphTexture, jint w, jint h,
                   const ovix_VertexArray__ref& vertices, jint quads);

  ovix_BitmapFont__ref bitmapFont;
  ovix_Texture__ref texture;
  jint firstVertex = 0;
  jint capacity = 0;
  ovix_GLBuffer__ref page;
  ovix_VertexPageSlice__ref slice;
  ovix_GLBuffer__ref indexBuffer;
  jint indexCount = 0;
  jint vertexCount = 0;

  static StaticRef<ovix_VertexPagePool__ref> pool;
};
