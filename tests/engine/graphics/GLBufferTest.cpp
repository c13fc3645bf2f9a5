// GL buffers, the shared quad index buffer and the deferred deletion of buffer names,
// through the recording back end.
#include "engine/graphics/GLBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/VertexArray.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class GLBufferTest : public RecordingRendererTest {};

// Reinterprets recorded buffer bytes as 16-bit indices in host byte order; the size is halved with
// truncation, so an odd trailing byte is dropped.
std::vector<uint16_t> asIndices(const std::vector<uint8_t>& bytes) {
  std::vector<uint16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

// The third argument of createBuffer picks the element-array target. The vertex buffer holds 44
// elements at the asserted stride of 20, so 880 bytes with static draw usage. The 12-index buffer
// takes two bytes per index, so 24 bytes with dynamic draw usage. Exactly two names are generated
// since the mark.
TEST_F(GLBufferTest, InitAllocatesStorageForTheFormat) {
  size_t mark = gl.mark();
  auto vertices = ovix_GL::createBuffer(44, 0x2092, false);
  auto indices = ovix_GL::createBuffer(12, 0, true);
  EXPECT_EQ(vertices->stride, 20);
  EXPECT_TRUE(vertices->hasColor);
  EXPECT_EQ(vertices->target, ovix_GLBuffer::kArrayBuffer);
  EXPECT_FALSE(indices->hasColor);
  EXPECT_EQ(indices->target, ovix_GLBuffer::kElementArrayBuffer);
  EXPECT_EQ(gl.bufferBytes(vertices->name).size(), 44u * 20);
  EXPECT_EQ(gl.bufferUsage(vertices->name), ovix_GLBuffer::kStaticDraw);
  EXPECT_EQ(gl.bufferBytes(indices->name).size(), 24u);
  EXPECT_EQ(gl.bufferUsage(indices->name), ovix_GLBuffer::kDynamicDraw);
  EXPECT_EQ(vertices->hashCode(), vertices->getName());
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 2u);
}

// With format 2 each slot holds two floats (8 bytes), so slot 2 starts at float 4 of the buffer;
// the upload arguments are source start, destination slot and count.
TEST_F(GLBufferTest, UploadCopiesElementsAtTheBuffersStride) {
  auto buffer = ovix_GL::createBuffer(4, 2, false);
  auto array = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(array, 3, 2);
  for (jint i = 0; i < 3; ++i) nativeVertexArraySetXY(array, i, float(i), float(10 + i));
  buffer->upload(array, 1, 2, 2);  // elements 1 and 2 into slots 2 and 3
  std::vector<uint8_t> bytes = gl.bufferBytes(buffer->name);
  float xy[8];
  std::memcpy(xy, bytes.data(), sizeof xy);
  EXPECT_EQ(xy[4], 1.0f);
  EXPECT_EQ(xy[5], 11.0f);
  EXPECT_EQ(xy[6], 2.0f);
  EXPECT_EQ(xy[7], 12.0f);
  EXPECT_EQ(xy[0], 0.0f);  // untouched

  size_t mark = gl.mark();
  // 2 + 2 exceeds the array's 3 elements and 3 + 2 exceeds the buffer's 4 slots; the whole request
  // is refused rather than clipped, so no BufferSubData call and the bytes stay as they were.
  buffer->upload(array, 2, 0, 2);  // past the array's end: nothing copied
  buffer->upload(array, 0, 3, 2);  // past the buffer's end: nothing copied
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 0u);
  EXPECT_EQ(gl.bufferBytes(buffer->name), bytes);
  nativeVertexArrayFree(array);
}

// The first dispose deletes at once and zeroes the name, which also zeroes the hash code; the
// second dispose and the later disposal run both see name 0, so the deletion count stays at 1.
TEST_F(GLBufferTest, DisposeThenDropDeletesTheNameOnce) {
  uint32_t name;
  {
    auto buffer = ovix_GL::createBuffer(4, 2, false);
    name = buffer->name;
    buffer->dispose();
    EXPECT_EQ(buffer->name, 0u);
    EXPECT_EQ(buffer->hashCode(), 0);
    EXPECT_EQ(gl.deletions(name), 1);
    buffer->dispose();
  }
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(name), 1);
}

// The temporary buffer dies at the end of the full expression, yet its name is deleted only when
// runDisposals runs.
TEST_F(GLBufferTest, DroppedBufferIsDeletedAtTheNextDisposalRun) {
  uint32_t name = ovix_GL::createBuffer(4, 2, false)->name;
  EXPECT_EQ(gl.deletions(name), 0);  // not when the last reference goes
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(name), 1);
  EXPECT_FALSE(gl.bufferAlive(name));
}

// The shared quad buffer is sized for at least 1024 quads at 6 indices each: 1024 * 6 = 6144. Quad
// k uses vertices 4k to 4k+3 as triangles (4k, 4k+1, 4k+2) and (4k+2, 4k+1, 4k+3), so the last
// index is 4 * 1023 + 3 = 4095.
TEST_F(GLBufferTest, QuadIndexBufferSizes) {
  auto small = ovix_Drawable::getQuadIndexBuffer(1);
  EXPECT_EQ(small->count, 6144);  // at least 1024 quads
  EXPECT_EQ(ovix_Drawable::quadIndexCapacity, 1024);
  // A request within the current capacity returns the same object rather than a new buffer.
  EXPECT_EQ(ovix_Drawable::getQuadIndexBuffer(1024), small);

  std::vector<uint16_t> indices = asIndices(gl.bufferBytes(small->name));
  ASSERT_EQ(indices.size(), 6144u);
  EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
            (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
  EXPECT_EQ(indices.back(), 4095);

  uint32_t oldName = small->name;
  small = nullptr;
  // 1500 exceeds the capacity, so a new buffer of 1500 * 6 = 9000 indices replaces the old one.
  // The capacity becomes exactly the request, not a rounded size, and the old name goes only at
  // the next disposal run.
  auto large = ovix_Drawable::getQuadIndexBuffer(1500);
  EXPECT_EQ(large->count, 9000);
  EXPECT_EQ(ovix_Drawable::quadIndexCapacity, 1500);
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(oldName), 1);  // the replaced one, through deferred deletion
  EXPECT_TRUE(gl.bufferAlive(large->name));
}

}  // namespace
}  // namespace ovix_test
