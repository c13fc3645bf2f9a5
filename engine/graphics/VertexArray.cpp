/*
 * Native memory for vertex and index data, written in place by the natives below. Allocation sets
 * stride and offsets from the format, and every writer first passes its element range and layout
 * size through fits, then addresses elements as index times stride through element. Quad writers
 * build four corners, optionally rotate or transform their positions, and store them in the
 * textured or coloured layout; index writers store 16-bit values two bytes apart.
 */
#include "engine/graphics/VertexArray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/graphics/Affine2f.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/graphics/GLNatives.h"

namespace {

constexpr jint kPointBytes = 8;
constexpr jint kTexturedBytes = 16;
constexpr jint kColouredBytes = 20;
constexpr jint kIndexBytes = 2;

// True when elements [first, first + n) lie inside the array and each element holds at
// least `layoutBytes` bytes.
bool fits(const ovix_VertexArray__ref& a, jint first, jint n, jint layoutBytes) {
  if (!a || !a->data || first < 0 || n < 0 || a->stride < layoutBytes) return false;
  // The sum is widened to 64 bits so that a first near 2^31 - 1 plus n cannot wrap around and pass
  // the check.
  return static_cast<int64_t>(first) + n <= a->count;
}

uint8_t* element(const ovix_VertexArray__ref& a, jint i) {
  // The offset is computed in size_t, so index times stride cannot overflow a jint; fits has
  // already bounded the index by the count.
  return a->data + static_cast<size_t>(i) * static_cast<size_t>(a->stride);
}

void putFloat(uint8_t* p, float v) { std::memcpy(p, &v, sizeof v); }

float getFloat(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The engine's ARGB word with red and blue exchanged, little-endian: R, G, B, A in memory.
void putColour(uint8_t* p, jint argb) {
  // For 0x80FF4020 the bytes written are FF, 40, 20, 80: red, green, blue, then alpha from the top
  // byte.
  auto c = static_cast<uint32_t>(argb);
  p[0] = static_cast<uint8_t>(c >> 16);
  p[1] = static_cast<uint8_t>(c >> 8);
  p[2] = static_cast<uint8_t>(c);
  p[3] = static_cast<uint8_t>(c >> 24);
}

void putIndex(uint8_t* p, jint index) {
  // Only the low 16 bits survive: index 65537 is stored as 1.
  auto v = static_cast<uint16_t>(index);
  std::memcpy(p, &v, sizeof v);
}

struct Corner {
  float x, y, u, v;
};

// The four corners in quad order.
void quadCorners(Corner (&c)[4], float left, float top, float right, float bottom, float uL,
                 float vT, float uR, float vB) {
  c[0] = {left, top, uL, vT};
  c[1] = {right, top, uR, vT};
  c[2] = {left, bottom, uL, vB};
  c[3] = {right, bottom, uR, vB};
}

void rotate(Corner (&c)[4], float ox, float oy, float cos, float sin) {
  for (Corner& k : c) {
    // Each corner is rotated about the origin and then moved to (ox, oy); with cos 0 and sin 1 the
    // corner (2, 0) becomes (ox, oy + 2).
    float x = ox + cos * k.x - sin * k.y;
    float y = oy + sin * k.x + cos * k.y;
    k.x = x;
    k.y = y;
  }
}

void writeTextured(const ovix_VertexArray__ref& a, jint i, const Corner (&c)[4]) {
  // All four elements are checked at once, so a quad that would run past the end writes none of
  // its corners.
  if (!fits(a, i, 4, kTexturedBytes)) return;
  for (jint k = 0; k < 4; ++k) {
    uint8_t* p = element(a, i + k);
    putFloat(p, c[k].x);
    putFloat(p + 4, c[k].y);
    putFloat(p + 8, c[k].u);
    putFloat(p + 12, c[k].v);
  }
}

void writeColoured(const ovix_VertexArray__ref& a, jint i, jint colour, const Corner (&c)[4]) {
  if (!fits(a, i, 4, kColouredBytes)) return;
  for (jint k = 0; k < 4; ++k) {
    uint8_t* p = element(a, i + k);
    putFloat(p, c[k].x);
    putFloat(p + 4, c[k].y);
    putColour(p + 8, colour);
    putFloat(p + 12, c[k].u);
    putFloat(p + 16, c[k].v);
  }
}

}  // namespace

ovix_VertexArray::~ovix_VertexArray() { std::free(data); }

void nativeVertexArrayAllocate(const ovix_VertexArray__ref& a, jint count, jint format) {
  if (!a) return;
  // The old block goes before the format changes, so a failed allocation below leaves no memory
  // held and count 0.
  std::free(a->data);
  a->data = nullptr;
  a->count = 0;
  a->format = format;
  a->stride = ovix_VertexFormat::getStride(format);
  a->offsets = ovix_VertexFormat::getOffsets(format);
  // For count 1000 in the coloured textured format (stride 20) this is 20000 bytes; the product is
  // taken in 64 bits to catch sizes above 2^31 - 1.
  int64_t bytes = static_cast<int64_t>(count) * a->stride;
  if (count <= 0 || bytes > std::numeric_limits<jint>::max()) return;
  a->data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
  if (a->data) a->count = count;
}

void nativeVertexArrayResize(const ovix_VertexArray__ref& a, jint count) {
  if (!a || count < 0) return;
  int64_t bytes = static_cast<int64_t>(count) * a->stride;
  if (bytes > std::numeric_limits<jint>::max()) return;
  // A count of 0, or a stride of 0, needs no memory: the block is released and the count still
  // takes the new value.
  if (bytes == 0) {
    std::free(a->data);
    a->data = nullptr;
    a->count = count;
    return;
  }
  auto* grown = static_cast<uint8_t*>(std::realloc(a->data, static_cast<size_t>(bytes)));
  if (!grown) return;  // the old block stays valid and in use
  a->data = grown;
  a->count = count;
}

void nativeVertexArrayFree(const ovix_VertexArray__ref& a) {
  // Every path above that leaves count 0 also leaves data null, so there is nothing to free here.
  if (!a || a->count == 0) return;
  std::free(a->data);
  a->data = nullptr;
  a->count = 0;
}

bool nativeVertexArrayRangeEquals(const ovix_VertexArray__ref& a, jint i, jint j, jint n) {
  // An empty range compares equal whatever i and j are, without a bounds check.
  if (n == 0 && a) return true;
  if (!fits(a, i, n, 0) || !fits(a, j, n, 0)) return false;
  return std::memcmp(element(a, i), element(a, j),
                     static_cast<size_t>(n) * static_cast<size_t>(a->stride)) == 0;
}

void nativeVertexArraySetXY(const ovix_VertexArray__ref& a, jint i, float x, float y) {
  if (!fits(a, i, 1, kPointBytes)) return;
  uint8_t* p = element(a, i);
  putFloat(p, x);
  putFloat(p + 4, y);
}

void nativeVertexArraySetQuadUV(const ovix_VertexArray__ref& a, jint i, float left, float top,
                                float right, float bottom, float uL, float vT, float uR, float vB) {
  Corner c[4];
  quadCorners(c, left, top, right, bottom, uL, vT, uR, vB);
  writeTextured(a, i, c);
}

void nativeVertexArraySetQuadColorUV(const ovix_VertexArray__ref& a, jint i, jint colour,
                                     float left, float top, float right, float bottom, float uL,
                                     float vT, float uR, float vB) {
  Corner c[4];
  quadCorners(c, left, top, right, bottom, uL, vT, uR, vB);
  writeColoured(a, i, colour, c);
}

void nativeVertexArraySetRotatedQuadUV(const ovix_VertexArray__ref& a, jint i, float ox, float oy,
                                       float cos, float sin, float left, float top, float right,
                                       float bottom, float uL, float vT, float uR, float vB) {
  Corner c[4];
  quadCorners(c, left, top, right, bottom, uL, vT, uR, vB);
  rotate(c, ox, oy, cos, sin);
  writeTextured(a, i, c);
}

void nativeVertexArraySetRotatedQuadColorUV(const ovix_VertexArray__ref& a, jint i, jint colour,
                                            float ox, float oy, float cos, float sin, float left,
                                            float top, float right, float bottom, float uL,
                                            float vT, float uR, float vB) {
  Corner c[4];
  quadCorners(c, left, top, right, bottom, uL, vT, uR, vB);
  rotate(c, ox, oy, cos, sin);
  writeColoured(a, i, colour, c);
}

void nativeVertexArraySetTransformedQuadColorUV(const ovix_VertexArray__ref& a, jint i,
                                                const ovix_Affine2f__ref& t, jint colour,
                                                float left, float top, float right, float bottom,
                                                float uL, float vT, float uR, float vB) {
  if (!t) return;
  Corner c[4];
  quadCorners(c, left, top, right, bottom, uL, vT, uR, vB);
  for (Corner& k : c) {
    // Each corner's position goes through the affine map x' = a x + b y + tx, y' = c x + d y + ty;
    // u and v are not transformed.
    float x = t->a * k.x + t->b * k.y + t->tx;
    float y = t->c * k.x + t->d * k.y + t->ty;
    k.x = x;
    k.y = y;
  }
  writeColoured(a, i, colour, c);
}

void nativeVertexArrayBounds(const ovix_VertexArray__ref& a, float (&ltrb)[4], jint first, jint n) {
  // n of 0 or less is read as one vertex, so when it fits the output gets the first vertex's
  // position; otherwise ltrb is left as it was.
  jint vertices = n > 1 ? n : 1;
  if (!fits(a, first, vertices, kPointBytes)) return;
  const uint8_t* p = element(a, first);
  float minX = getFloat(p), minY = getFloat(p + 4);
  float maxX = minX, maxY = minY;
  for (jint k = 1; k < vertices; ++k) {
    p = element(a, first + k);
    float x = getFloat(p), y = getFloat(p + 4);
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  ltrb[0] = minX;
  ltrb[1] = minY;
  ltrb[2] = maxX;
  ltrb[3] = maxY;
}

void nativeVertexArrayFillQuadIndices(const ovix_VertexArray__ref& a, jint index, jint n) {
  if (n < 6) return;
  // Only whole quads are written: n = 14 gives 2 quads and 12 indices, and the last 2 elements are
  // untouched.
  jint quads = n / 6;
  if (!fits(a, index, quads * 6, kIndexBytes)) return;
  static constexpr jint kPattern[6] = {0, 1, 2, 2, 1, 3};
  for (jint k = 0; k < quads; ++k) {
    // Each quad uses four vertices, so quad k starts at vertex 4k; quad 1 gives 4, 5, 6, 6, 5, 7.
    // The mask makes quad 16384 start again at 0.
    jint base = static_cast<jint>((static_cast<uint32_t>(k) * 4) & 0xFFFF);
    for (jint j = 0; j < 6; ++j) putIndex(element(a, index + 6 * k + j), base + kPattern[j]);
  }
}

void nativeVertexArraySetTriangle(const ovix_VertexArray__ref& a, jint index, jint i0, jint i1,
                                  jint i2) {
  if (!fits(a, index, 3, kIndexBytes)) return;
  putIndex(element(a, index), i0);
  putIndex(element(a, index + 1), i1);
  putIndex(element(a, index + 2), i2);
}

void nativeGlBufferSubData(jint target, jint offset, jint size, const ovix_VertexArray__ref& a,
                           jint sourceOffset) {
  if (!a || !a->data || size < 0 || sourceOffset < 0) return;
  // The readable size is the whole block, count times stride, taken in 64 bits like the upload
  // range.
  int64_t bytes = static_cast<int64_t>(a->count) * a->stride;
  if (static_cast<int64_t>(sourceOffset) + size > bytes) return;
  nativeGlBufferSubData(target, offset, size, a->data + sourceOffset);
}
