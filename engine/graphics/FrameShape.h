// A rectangular border of a given thickness, drawn as one 16-vertex triangle strip from
// the shape's own buffer, which is rebuilt only when the size changes.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_FrameShape : ovix_Object {
  OVIX_CLASS(ovix_FrameShape, ovix_Object)

  static constexpr jint kVertices = 16;

  void init(jint width, jint height, jint thickness);
  void setSize(jint width, jint height, jint thickness);
  // At an integer position with the anchor bits of drawables.
  void draw(jint x, jint y, jint anchor);

  jint width = 0;
  jint height = 0;
  jint thickness = 0;
  jint color = -1;  // premultiplied; the owner writes it directly
  ovix_GLBuffer__ref buffer;

  static StaticRef<ovix_VertexArray__ref> scratch;
};
