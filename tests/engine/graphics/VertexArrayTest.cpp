/*
 * Exercises the native vertex-array routines on arrays made by nativeVertexArrayAllocate: stride
 * and offsets taken from the format, resizing and freeing, colour byte order, quad corners in
 * strip order with plain, rotated and transformed positions, 16-bit quad index filling, triangles,
 * range comparison and position bounds. The helpers read raw bytes back from data: floatAt takes a
 * float at a byte offset inside one vertex, indexAt the i-th 16-bit value, and positions the x and
 * y of four consecutive vertices. Arrays of format 0 have a 2-byte stride, so their data serves as
 * an index list.
 */
#include "engine/graphics/VertexArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/Affine2f.h"
#include "engine/graphics/VertexFormat.h"
#include "runtime/Array.h"

namespace {

// Wraps the native allocation on a fresh object so tests can start from one call.
ovix_VertexArray__ref allocate(jint count, jint format) {
  auto a = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(a, count, format);
  return a;
}

// memcpy reads the float without assuming the byte position is aligned.
float floatAt(const ovix_VertexArray__ref& a, jint vertex, jint byte) {
  float v;
  std::memcpy(&v, a->data + vertex * a->stride + byte, sizeof v);
  return v;
}

uint16_t indexAt(const ovix_VertexArray__ref& a, jint i) {
  uint16_t v;
  std::memcpy(&v, a->data + i * 2, sizeof v);
  return v;
}

std::vector<uint16_t> indices(const ovix_VertexArray__ref& a, jint n) {
  std::vector<uint16_t> out;
  for (jint i = 0; i < n; ++i) out.push_back(indexAt(a, i));
  return out;
}

struct XY {
  float x, y;
  bool operator==(const XY&) const = default;
};

std::vector<XY> positions(const ovix_VertexArray__ref& a, jint first) {
  std::vector<XY> out;
  for (jint k = 0; k < 4; ++k) out.push_back({floatAt(a, first + k, 0), floatAt(a, first + k, 4)});
  return out;
}

// Format 0x2092 gives a 20-byte stride with texture coordinates at byte 12, the offsets the format
// test derives.
TEST(VertexArray, AllocateTakesStrideAndOffsetsFromTheFormat) {
  auto a = allocate(8, 0x2092);
  EXPECT_EQ(a->count, 8);
  EXPECT_EQ(a->format, 0x2092);
  EXPECT_EQ(a->stride, 20);
  ASSERT_TRUE(a->offsets);
  EXPECT_EQ(a->offsets->data[2], 12);
  EXPECT_NE(a->data, nullptr);
}

// A count of -1, or one whose byte size passes 0x7FFFFFFF at 20 bytes a vertex, leaves count 0 and
// data null.
TEST(VertexArray, AllocateRefusesNegativeAndOversizedCounts) {
  auto a = allocate(-1, 0x2092);
  EXPECT_EQ(a->count, 0);
  EXPECT_EQ(a->data, nullptr);
  nativeVertexArrayAllocate(a, 0x7FFFFFFF / 20 + 1, 0x2092);
  EXPECT_EQ(a->count, 0);
  EXPECT_EQ(a->data, nullptr);
}

// Format 2 holds position only, 8 bytes a vertex, so vertex 1's x and y sit at bytes 8 and 12 and
// must survive the growth to 100 vertices.
TEST(VertexArray, ResizeKeepsContentsAndFreeEmpties) {
  auto a = allocate(2, 2);
  nativeVertexArraySetXY(a, 1, 3.0f, 4.0f);
  nativeVertexArrayResize(a, 100);
  EXPECT_EQ(a->count, 100);
  EXPECT_EQ(floatAt(a, 1, 0), 3.0f);
  EXPECT_EQ(floatAt(a, 1, 4), 4.0f);
  nativeVertexArrayFree(a);
  EXPECT_EQ(a->count, 0);
  EXPECT_EQ(a->data, nullptr);
  nativeVertexArrayFree(a);  // count 0: nothing
  EXPECT_EQ(a->count, 0);
}

// The colour argument carries alpha in its top byte; each vertex stores it at byte 8 as red,
// green, blue, alpha, so 0x11223344 becomes 22 33 44 11.
TEST(VertexArray, ColourBytesAreRedGreenBlueAlpha) {
  auto a = allocate(4, 0x2092);
  nativeVertexArraySetQuadColorUV(a, 0, 0x11223344, 0, 0, 1, 1, 0, 0, 1, 1);
  for (jint k = 0; k < 4; ++k) {
    const uint8_t* colour = a->data + k * 20 + 8;
    EXPECT_EQ(colour[0], 0x22);
    EXPECT_EQ(colour[1], 0x33);
    EXPECT_EQ(colour[2], 0x44);
    EXPECT_EQ(colour[3], 0x11);
  }
}

// Format 0x2002 puts texture coordinates at byte 8 of a 16-byte vertex; corners go left-top,
// right-top, left-bottom, right-bottom.
TEST(VertexArray, QuadCornersInStripOrder) {
  auto a = allocate(8, 0x2002);
  nativeVertexArraySetQuadUV(a, 4, 10, 20, 30, 40, 0.25f, 0.5f, 0.75f, 1.0f);
  EXPECT_EQ(positions(a, 4), (std::vector<XY>{{10, 20}, {30, 20}, {10, 40}, {30, 40}}));
  const float uv[4][2] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.25f, 1.0f}, {0.75f, 1.0f}};
  for (jint k = 0; k < 4; ++k) {
    EXPECT_EQ(floatAt(a, 4 + k, 8), uv[k][0]) << k;
    EXPECT_EQ(floatAt(a, 4 + k, 12), uv[k][1]) << k;
  }
}

TEST(VertexArray, RotatedQuadTurnsAboutItsOrigin) {
  auto a = allocate(4, 0x2002);
  // (cos 0, sin 1) about (10, 10): corner (1, 0) goes to (10, 11).
  nativeVertexArraySetRotatedQuadUV(a, 0, 10, 10, 0, 1, 0, 0, 1, 2, 0, 0, 1, 1);
  // The corner (0, 2) turns to (-2, 0) and lands at (8, 10); (1, 2) lands at (8, 11).
  EXPECT_EQ(positions(a, 0), (std::vector<XY>{{10, 10}, {10, 11}, {8, 10}, {8, 11}}));

  auto c = allocate(4, 0x2092);
  // The coloured variant takes the colour before the origin; in format 0x2092 texture coordinates
  // start at byte 12, so v sits at byte 16.
  nativeVertexArraySetRotatedQuadColorUV(c, 0, -1, 10, 10, 0, 1, 0, 0, 1, 2, 0, 0, 1, 1);
  EXPECT_EQ(positions(c, 0), positions(a, 0));
  EXPECT_EQ(floatAt(c, 3, 16), 1.0f);  // v of the bottom-right corner
}

TEST(VertexArray, TransformedQuadMapsEachCorner) {
  auto a = allocate(4, 0x2092);
  auto t = make<ovix_Affine2f>();
  t->setScale(2, 3);
  t->setTranslation(5, 7);
  nativeVertexArraySetTransformedQuadColorUV(a, 0, t, -1, 1, 1, 2, 2, 0, 0, 1, 1);
  // The rectangle (1, 1) to (2, 2) scaled by (2, 3) and moved by (5, 7): x gives 7 and 9, y gives
  // 10 and 13.
  EXPECT_EQ(positions(a, 0), (std::vector<XY>{{7, 10}, {9, 10}, {7, 13}, {9, 13}}));
}

// Each whole quad takes six indices, 0 1 2 2 1 3 from its base, with the base rising by 4; a count
// of 11 fills one quad and leaves the seventh slot at its 0xFFFF fill, and 5 fills nothing.
TEST(VertexArray, QuadIndicesForWholeQuadsOnly) {
  auto a = allocate(12, 0);
  std::memset(a->data, 0xFF, 24);
  nativeVertexArrayFillQuadIndices(a, 0, 12);
  EXPECT_EQ(indices(a, 12), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));

  std::memset(a->data, 0xFF, 24);
  nativeVertexArrayFillQuadIndices(a, 0, 11);
  EXPECT_EQ(indices(a, 7), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 0xFFFF}));

  std::memset(a->data, 0xFF, 24);
  nativeVertexArrayFillQuadIndices(a, 0, 5);
  EXPECT_EQ(indexAt(a, 0), 0xFFFF);
}

// Quad 16383's last index is 16383 x 4 + 3 = 65535; quad 16384's base 65536 wraps to 0, so its
// last index is 3.
TEST(VertexArray, QuadIndexBaseWrapsAtSixteenBits) {
  const jint quads = 16385;
  auto a = allocate(quads * 6, 0);
  nativeVertexArrayFillQuadIndices(a, 0, quads * 6);
  EXPECT_EQ(indexAt(a, 16383 * 6 + 5), 65535);
  EXPECT_EQ(indexAt(a, 16384 * 6), 0);  // quad 16384 starts at vertex 65536 = 0
  EXPECT_EQ(indexAt(a, 16384 * 6 + 5), 3);
}

// SetTriangle writes three indices from the given element; RangeEquals compares n elements from
// two starts, and start 4 with n 3 would reach element 7 of 6, so it is false.
TEST(VertexArray, TrianglesAndRangeEquality) {
  auto a = allocate(6, 0);
  nativeVertexArraySetTriangle(a, 0, 7, 8, 9);
  nativeVertexArraySetTriangle(a, 3, 7, 8, 9);
  EXPECT_EQ(indices(a, 6), (std::vector<uint16_t>{7, 8, 9, 7, 8, 9}));
  EXPECT_TRUE(nativeVertexArrayRangeEquals(a, 0, 3, 3));
  nativeVertexArraySetTriangle(a, 3, 7, 8, 10);
  EXPECT_FALSE(nativeVertexArrayRangeEquals(a, 0, 3, 3));
  EXPECT_TRUE(nativeVertexArrayRangeEquals(a, 0, 3, 2));
  EXPECT_FALSE(nativeVertexArrayRangeEquals(a, 0, 4, 3));  // past the count
}

// Bounds come back as min x, min y, max x, max y. The rotated rectangle (-5, 0) to (5, 50) turns
// to corners between (-50, -5) and (0, 5).
TEST(VertexArray, BoundsOfPositions) {
  auto a = allocate(8, 0x2002);
  nativeVertexArraySetQuadUV(a, 0, 10, 20, 30, 40, 0, 0, 1, 1);
  nativeVertexArraySetRotatedQuadUV(a, 4, 0, 0, 0, 1, -5, 0, 5, 50, 0, 0, 1, 1);
  float r[4] = {};
  nativeVertexArrayBounds(a, r, 0, 4);
  EXPECT_EQ(std::vector<float>(r, r + 4), (std::vector<float>{10, 20, 30, 40}));
  nativeVertexArrayBounds(a, r, 4, 4);
  EXPECT_EQ(std::vector<float>(r, r + 4), (std::vector<float>{-50, -5, 0, 5}));
  // Vertex 1 is the right-top corner of the first quad, (30, 20).
  nativeVertexArrayBounds(a, r, 1, 0);  // n of 0: the first vertex alone
  EXPECT_EQ(std::vector<float>(r, r + 4), (std::vector<float>{30, 20, 30, 20}));
}

// A write that would reach past the array is dropped whole, not cut short: the quad needs vertices
// 1 to 4 of 4, the triangle elements 2 to 4 of 4, and the fill 600 indices.
TEST(VertexArray, WritesOutsideTheArrayDoNothing) {
  auto a = allocate(4, 0x2002);
  std::vector<uint8_t> before(a->data, a->data + 64);
  nativeVertexArraySetQuadUV(a, 1, 1, 1, 1, 1, 1, 1, 1, 1);  // vertices 1-4 of 4
  nativeVertexArraySetXY(a, -1, 1, 1);
  nativeVertexArraySetTriangle(a, 2, 1, 2, 3);  // elements 2 to 4 of 4
  nativeVertexArrayFillQuadIndices(a, 0, 600);
  EXPECT_EQ(std::vector<uint8_t>(a->data, a->data + 64), before);

  // A point array is too narrow for a coloured quad.
  auto p = allocate(4, 2);
  std::vector<uint8_t> points(p->data, p->data + 32);
  nativeVertexArraySetQuadColorUV(p, 0, -1, 0, 0, 1, 1, 0, 0, 1, 1);
  EXPECT_EQ(std::vector<uint8_t>(p->data, p->data + 32), points);
}

}  // namespace
