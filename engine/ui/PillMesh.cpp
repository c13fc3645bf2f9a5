/*
 * Builds and draws a flat mesh for a shape whose ends are rounded quarter circles, of a given
 * height and radius. build writes 40 positions and 38 triangles, reusing its vertex and index
 * arrays and GL buffers on later builds. draw fills the mesh in one colour, without a texture,
 * through a single shared transform that scales x and translates.
 */
#include "engine/ui/PillMesh.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/graphics/Affine2f.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"

StaticRef<ovix_Affine2f__ref> ovix_PillMesh::transform;

void ovix_PillMesh::clinit() { transform = make<ovix_Affine2f>(); }

void ovix_PillMesh::build(jint h, jint r) {
  const float fr = static_cast<float>(r);
  const float fh = static_cast<float>(h);
  if (!vertexArray) {
    vertexArray = make<ovix_VertexArray>();
    nativeVertexArrayAllocate(vertexArray, kVertices, ovix_VertexFormat::kPosition);
  }
  // Vertex 0 is the centre of the upper arc's fan, at (0, r).
  nativeVertexArraySetXY(vertexArray, 0, 0.0f, fr);
  // Vertices 1 to 18 step from 0 to 85 degrees around (0, r): i = 1 gives (0, 0), heading towards
  // (r, r), which vertex 19 reaches at 90 degrees.
  for (jint i = 1; i <= 18; ++i) {
    const float a = ovix_MathUtil::toRadians(static_cast<float>(5 * (i - 1)));
    nativeVertexArraySetXY(vertexArray, i, fr * std::sin(a), fr - fr * std::cos(a));
  }
  nativeVertexArraySetXY(vertexArray, 19, fr, fr);
  // Vertex 20 is the centre of the lower arc's fan, at (0, h - r).
  nativeVertexArraySetXY(vertexArray, 20, 0.0f, fh - fr);
  for (jint i = 21; i <= 38; ++i) {
    const float a = ovix_MathUtil::toRadians(static_cast<float>(5 * (i - 21)));
    // Vertices 21 to 38 run from (r, h - r) at 0 degrees towards (0, h), which vertex 39 reaches.
    nativeVertexArraySetXY(vertexArray, i, fr * std::cos(a), fh - fr + fr * std::sin(a));
  }
  nativeVertexArraySetXY(vertexArray, 39, 0.0f, fh);
  if (!vertexBuffer) vertexBuffer = ovix_GL::createBuffer(kVertices, ovix_VertexFormat::kPosition, false);
  vertexBuffer->upload(vertexArray, 0, 0, kVertices);

  if (!indexArray) {
    indexArray = make<ovix_VertexArray>();
    nativeVertexArrayAllocate(indexArray, kIndices, ovix_VertexFormat::kIndexFormat);
  }
  jint k = 0;
  // A fan from vertex 0 over vertices 1 to 19 gives 18 triangles.
  for (jint i = 2; i <= 19; ++i, k += 3) nativeVertexArraySetTriangle(indexArray, k, 0, i - 1, i);
  // This triangle and the next fill the rectangle from x 0 to r and y r to h - r, joining the two
  // arcs.
  nativeVertexArraySetTriangle(indexArray, k, 0, 20, 19);
  k += 3;
  nativeVertexArraySetTriangle(indexArray, k, 20, 19, 21);
  k += 3;
  // A fan from vertex 20 over vertices 21 to 39 gives 18 more triangles.
  for (jint i = 22; i <= 39; ++i, k += 3) nativeVertexArraySetTriangle(indexArray, k, 20, i - 1, i);
  if (!indexBuffer) indexBuffer = ovix_GL::createBuffer(kIndices, ovix_VertexFormat::kIndexFormat, false);
  indexBuffer->upload(indexArray, 0, 0, kIndices);

  height = h;
  radius = r;
  triangleCount = kTriangles;
}

void ovix_PillMesh::draw(jint argb, float x, float y, float scaleX) {
  if (!isBuilt()) return;
  // The transform is static, so every mesh shares it, and each draw overwrites it.
  ovix_Affine2f& t = *transform.get();
  // Only x is scaled; the height stays as built.
  t.setScale(scaleX, 1.0f);
  t.setTranslation(x, y);
  ovix_GL::setColor(argb);
  ovix_GL::setTexture(nullptr);
  ovix_GL::setTransformF(transform);
  ovix_GL::setIndexBuffer(indexBuffer);
  ovix_GL::setVertexBuffer(vertexBuffer, 0);
  // Three indices per triangle.
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, triangleCount * 3);
}
