// The rounded end of the press highlight's bar: for a bar of height h, a right-hand cap
// r wide with quarter circles of radius r at its top and bottom, as 40 vertices and 38
// triangles. Its arrays and GL buffers are made once and refilled when the height
// changes; drawn mirrored (scale -1) it is the left end.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/ui/Forward.h"
#include "runtime/Object.h"

struct ovix_PillMesh : java_lang_Object {
  OVIX_CLASS(ovix_PillMesh, java_lang_Object)

  static constexpr jint kVertices = 40;
  static constexpr jint kTriangles = 38;
  static constexpr jint kIndices = kTriangles * 3;

  // The transform shared by every draw.
  static void clinit();

  // Fills the arrays for (h, r) and uploads them, making the arrays and buffers on
  // the first build only. Main thread, never inside a paint (it uploads).
  void build(jint h, jint r);
  jint getHeight() const noexcept { return height; }
  bool isBuilt() const noexcept { return triangleCount > 0; }
  // Draws with the origin at (x, y), mirrored horizontally when scaleX is -1; nothing
  // before the first build.
  void draw(jint argb, float x, float y, float scaleX);

  jint height = 0;
  jint radius = 0;
  jint triangleCount = 0;
  ovix_GLBuffer__ref indexBuffer;
  ovix_GLBuffer__ref vertexBuffer;
  ovix_VertexArray__ref indexArray;
  ovix_VertexArray__ref vertexArray;

  static StaticRef<ovix_Affine2f__ref> transform;
};
