// A block of native (unmanaged) memory holding vertices or 16-bit indices of one format,
// and the natives that allocate and write it. The writers lay out whole quads in one
// call in the layouts the engine's formats and shaders expect:
//   point 8 bytes (x, y); textured 16 (x, y, u, v); coloured textured 20 (x, y, colour
//   bytes R G B A, u, v); index 2 (unsigned 16-bit).
// Quad corners: 0 (left, top), 1 (right, top), 2 (left, bottom), 3 (right, bottom),
// drawn as the triangles (0, 1, 2) and (2, 1, 3).
//
// The natives are plain code over the array's memory. They check every element range
// against the count and the stride against the layout, and do nothing (or answer false)
// when a range does not fit, so no write can leave the block.
#pragma once

#include <cstdint>

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_VertexArray : java_lang_Object {
  OVIX_CLASS(ovix_VertexArray, java_lang_Object)

  // Frees element memory that was never freed explicitly.
  ~ovix_VertexArray() override;

  jint count = 0;
  jint format = 0;
  jint stride = 0;
  uint8_t* data = nullptr;
  int__array__ref offsets;
};

// Count, format, stride and offsets from the format; new uninitialised memory of
// stride x count bytes. Memory the array still holds is freed first. A negative count
// or a size beyond 2^31 - 1 bytes leaves the array empty.
void nativeVertexArrayAllocate(const ovix_VertexArray__ref& a, jint count, jint format);
// New count; memory reallocated, contents kept up to the smaller size.
void nativeVertexArrayResize(const ovix_VertexArray__ref& a, jint count);
// When the count is not 0: memory freed, count 0.
void nativeVertexArrayFree(const ovix_VertexArray__ref& a);
// True when the n elements from element i hold the same bytes as the n from element j.
bool nativeVertexArrayRangeEquals(const ovix_VertexArray__ref& a, jint i, jint j, jint n);

void nativeVertexArraySetXY(const ovix_VertexArray__ref& a, jint i, float x, float y);
void nativeVertexArraySetQuadUV(const ovix_VertexArray__ref& a, jint i, float left, float top,
                                float right, float bottom, float uL, float vT, float uR, float vB);
void nativeVertexArraySetQuadColorUV(const ovix_VertexArray__ref& a, jint i, jint colour,
                                     float left, float top, float right, float bottom, float uL,
                                     float vT, float uR, float vB);
// Corners relative to the origin (ox, oy), rotated by (cos, sin).
void nativeVertexArraySetRotatedQuadUV(const ovix_VertexArray__ref& a, jint i, float ox, float oy,
                                       float cos, float sin, float left, float top, float right,
                                       float bottom, float uL, float vT, float uR, float vB);
void nativeVertexArraySetRotatedQuadColorUV(const ovix_VertexArray__ref& a, jint i, jint colour,
                                            float ox, float oy, float cos, float sin, float left,
                                            float top, float right, float bottom, float uL,
                                            float vT, float uR, float vB);
// Corners mapped through the affine transform.
void nativeVertexArraySetTransformedQuadColorUV(const ovix_VertexArray__ref& a, jint i,
                                                const ovix_Affine2f__ref& t, jint colour,
                                                float left, float top, float right, float bottom,
                                                float uL, float vT, float uR, float vB);
// The smallest and largest x and y of the n vertices from vertex `first` into
// (left, top, right, bottom); n of 1 or less gives the first vertex alone.
void nativeVertexArrayBounds(const ovix_VertexArray__ref& a, float (&ltrb)[4], jint first, jint n);
// Quad indices for n / 6 whole quads from index element `index` on.
void nativeVertexArrayFillQuadIndices(const ovix_VertexArray__ref& a, jint index, jint n);
void nativeVertexArraySetTriangle(const ovix_VertexArray__ref& a, jint index, jint i0, jint i1,
                                  jint i2);

// The GL upload with the engine's argument list: `size` bytes of the array's memory from
// byte `sourceOffset` into the bound buffer at `offset`. A source range outside the
// array uploads nothing.
void nativeGlBufferSubData(jint target, jint offset, jint size, const ovix_VertexArray__ref& a,
                           jint sourceOffset);
