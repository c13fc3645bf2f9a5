// The base of everything drawn as one piece (images, text sprites, the game's own
// drawables): a size in virtual pixels, a premultiplied colour, and the ways of placing
// it before it draws itself with the renderer's current transform. Also the colour
// helpers and the shared quad index buffer.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_Drawable : ovix_Object {
  OVIX_CLASS(ovix_Drawable, ovix_Object)

  // Anchor bits: one horizontal and one vertical choice; without a bit the point is the
  // left or top edge. Centre wins over right or bottom.
  static constexpr jint kHCenter = 0x10;
  static constexpr jint kRight = 2;
  static constexpr jint kVCenter = 0x20;
  static constexpr jint kBottom = 8;

  // The smallest buffer ever made holds this many quads.
  static constexpr jint kMinQuads = 1024;

  // The scratch transform and no quad index buffer yet.
  static void clinit();

  virtual jint getWidth() { return width; }
  virtual jint getHeight() { return height; }
  virtual jint getColor() { return color; }
  // Stored unchanged: the caller passes a premultiplied colour.
  virtual void setColor(jint argb) { color = argb; }
  virtual void setColorPremultiplied(jint argb, jint additive) {
    color = premultiply(argb, additive);
  }
  // Draws with the renderer's current transform.
  virtual void draw() = 0;

  // Each colour channel becomes (channel * alpha + 127) / 255; the alpha becomes alpha
  // AND (additive - 1): kept for 0, cleared for 1 (or true), so that the one blend mode
  // adds the colour on. The game's data holds other values too: -1 clears only bit 0.
  static jint premultiply(jint argb, jint additive) noexcept;
  static jint colorWithAlpha(jint rgb, jint alpha, jint additive) noexcept;
  // The level in all four bytes.
  static jint grey(jint level) noexcept;
  // The level in red, green and blue, the alpha on top; not premultiplied.
  static jint greyAlpha(jint level, jint alpha) noexcept;

  // The anchored point's offset from the drawable's top-left corner, negated: what to
  // add to the point to reach the corner.
  static jint anchorDx(jint anchor, jint width) noexcept;
  static jint anchorDy(jint anchor, jint height) noexcept;

  void drawAnchored(jint anchor, float x, float y);
  // The anchor applies before t's rotation and scale; the position after them.
  void drawAnchoredTransformed(jint x, jint y, jint anchor, const ovix_AffineFP__ref& t);
  void drawWithTransform(const ovix_AffineFP__ref& t);
  void drawWithTransformF(const ovix_Affine2f__ref& t);
  void drawWithMatrix(const ovix_Matrix4FP__ref& m);

  // The shared index buffer of quad indices (0, 1, 2, 2, 1, 3 for each quad, from
  // vertex 0), holding at least `quads` quads. It only grows; a larger request replaces
  // it, and the old one's GL name goes through deferred deletion. A request beyond what
  // an int count of indices can hold throws IllegalArgumentException.
  static ovix_GLBuffer__ref getQuadIndexBuffer(jint quads);

  jint color = -1;
  jint width = 0;
  jint height = 0;

  static StaticRef<ovix_AffineFP__ref> scratchTransform;
  static StaticRef<ovix_GLBuffer__ref> quadIndexBuffer;
  static jint quadIndexCapacity;
};
