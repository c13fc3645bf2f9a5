// Flat-colour drawing (filled rectangles and lines from one small static shape buffer,
// sized and placed by the transform) and rectangular clipping in virtual pixels through
// the GL scissor test. Also the display's drawing seam, installed by init. Main thread
// only.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Graphics2D : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Graphics2D, java_lang_Object)

  static constexpr jint kShapeVertices = 44;
  static constexpr jint kSquareFirst = 0;
  static constexpr jint kSegmentFirst = 9;

  // The clip and screen rectangles and the two transforms; no shape buffer yet.
  static void clinit();
  // Once, right after the renderer's init: the shape buffer, the screen rectangle from
  // the render size, and the display's fade and projection routed through here.
  static void init();

  // Only pixels inside the rectangle (virtual pixels) are drawn until the next setClip
  // or resetClip. A rectangle that misses the screen leaves nothing drawable.
  static void setClip(jint x, jint y, jint width, jint height);
  static void resetClip();
  static void fillRect(jint colour, float x, float y, float width, float height);
  // One GL line of the default width; a slanted line shorter than 1 draws nothing.
  static void drawLine(jint colour, float x1, float y1, float x2, float y2);

  // The clip in force becomes its intersection with the given surface rectangle, and
  // the scissor box follows (an empty one holds no pixel).
  static void intersectClip(jint x, jint y, jint width, jint height);
  // Puts back a clip in surface pixels, as read from the renderer's scissor box.
  static void setSurfaceClip(jint x, jint y, jint width, jint height);

  static StaticRef<ovix_Rect__ref> clipRect;    // surface pixels, y from the top
  static StaticRef<ovix_Rect__ref> screenRect;  // (0, 0, surface size)
  static StaticRef<ovix_Affine2f__ref> fillTransform;
  static StaticRef<ovix_Affine2f__ref> lineTransform;
  static StaticRef<ovix_GLBuffer__ref> shapeBuffer;

 private:
  friend class RendererGraphics2D;

  // The scissor box follows the clip rectangle: itself when not empty, else a box of
  // no pixels (glScissor refuses the negative sizes an intersection can keep).
  static void applyClip();
};
