// Images: quads in the shared buffer, its growth and re-upload, texture coordinates,
// sub-images, drawing and disposal, through the recording back end.
#include "engine/graphics/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Bytes per vertex: two position floats, a 4-byte colour, then two texture floats.
constexpr size_t kStride = 20;

struct Vertex {
  float x, y;
  uint32_t colour;
  float u, v;
};

// memcpy reads each field from the raw buffer bytes without relying on their alignment.
Vertex vertexAt(const std::vector<uint8_t>& bytes, size_t i) {
  Vertex v{};
  const uint8_t* p = bytes.data() + i * kStride;
  std::memcpy(&v.x, p, 4);
  std::memcpy(&v.y, p + 4, 4);
  std::memcpy(&v.colour, p + 8, 4);
  std::memcpy(&v.u, p + 12, 4);
  std::memcpy(&v.v, p + 16, 4);
  return v;
}

class ImageTest : public RecordingRendererTest {
 protected:
  std::vector<uint8_t> imageBufferBytes() {
    return gl.bufferBytes(static_cast<uint32_t>(ovix_Image::vertexBuffer->getName()));
  }
};

TEST_F(ImageTest, QuadLayoutAndTextureCoordinates) {
  auto texture = ovix_GL::createTexture(256, 128, ovix_TextureFormat::kRgba);
  auto image = make<ovix_Image>();
  // -1 until set gives the image a quad; the quad is the index of its first vertex.
  EXPECT_EQ(image->quad, -1);
  // On a 256 x 128 texture, x 64..96 gives u 0.25..0.375 and y 0..32 gives v 0..0.25, while
  // positions run from 0 to the image size. The buffer starts with 256 quads, 1024 vertices of 20
  // bytes.
  image->set(64, 0, 32, 32, texture);
  EXPECT_EQ(image->quad, 0);
  EXPECT_EQ(ovix_Image::quadCapacity, 256);
  std::vector<uint8_t> bytes = imageBufferBytes();
  ASSERT_EQ(bytes.size(), 1024u * kStride);
  const float expected[4][4] = {{0, 0, 0.25f, 0},
                                {32, 0, 0.375f, 0},
                                {0, 32, 0.25f, 0.25f},
                                {32, 32, 0.375f, 0.25f}};
  for (size_t i = 0; i < 4; ++i) {
    Vertex v = vertexAt(bytes, i);
    EXPECT_FLOAT_EQ(v.x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v.y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(v.u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(v.v, expected[i][3]) << i;
    EXPECT_EQ(v.colour, 0xFFFFFFFFu) << i;
  }
  // Setting it again rewrites its own quad.
  image->set(0, 64, 128, 64, texture);
  EXPECT_EQ(image->quad, 0);
  EXPECT_EQ(ovix_Image::quadCount, 1);
  Vertex br = vertexAt(imageBufferBytes(), 3);
  EXPECT_FLOAT_EQ(br.x, 128);
  EXPECT_FLOAT_EQ(br.u, 0.5f);
  EXPECT_FLOAT_EQ(br.v, 1.0f);
}

TEST_F(ImageTest, The257thImageGrowsTheBufferAndUploadsEveryQuadAgain) {
  auto texture = ovix_GL::createTexture(512, 512, ovix_TextureFormat::kRgba);
  std::vector<ovix_Image__ref> images;
  for (jint i = 0; i < 256; ++i) {
    auto image = make<ovix_Image>();
    image->set(i, 0, 1 + i, 2, texture);
    EXPECT_EQ(image->quad, 4 * i);
    images.push_back(image);
  }
  uint32_t first = static_cast<uint32_t>(ovix_Image::vertexBuffer->getName());
  std::vector<uint8_t> before = imageBufferBytes();
  auto last = make<ovix_Image>();
  last->set(7, 7, 9, 9, texture);
  // The 257th image doubles the capacity to 512 quads; the old buffer is deleted once, its 1024
  // vertices are copied intact into the new 2048, and the new quad starts at vertex 1024.
  EXPECT_EQ(last->quad, 1024);
  EXPECT_EQ(ovix_Image::quadCapacity, 512);
  EXPECT_EQ(gl.deletions(first), 1);  // the old buffer's name went at once
  std::vector<uint8_t> after = imageBufferBytes();
  ASSERT_EQ(after.size(), 2048u * kStride);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_FLOAT_EQ(vertexAt(after, 1024 + 3).x, 9);
  // A quad set up before the growth is still rewritten in place.
  images[255]->set(0, 0, 77, 1, texture);
  // Image 255 owns vertices 1020 to 1023; vertex 1021, the top right, carries the new width 77.
  EXPECT_FLOAT_EQ(vertexAt(imageBufferBytes(), 1020 + 1).x, 77);
}

TEST_F(ImageTest, SubImagesOffsetFromTheParentsTexturePosition) {
  auto texture = ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba);
  auto image = make<ovix_Image>();
  image->set(100, 50, 60, 60, texture);
  // A sub-image at (10, 10) of a parent at (100, 50) sits at (110, 60) on the same texture, but
  // gets its own quad 4 after the parent's 0 and a colour of -1.
  auto sub = image->getSubImage(10, 10, 20, 30);
  EXPECT_EQ(sub->getX(), 110);
  EXPECT_EQ(sub->getY(), 60);
  EXPECT_EQ(sub->width, 20);
  EXPECT_EQ(sub->height, 30);
  EXPECT_EQ(sub->getTexture().get(), texture.get());
  EXPECT_EQ(sub->quad, 4);
  EXPECT_EQ(sub->color, -1);
}

TEST_F(ImageTest, DrawIsOneStripFromTheSharedBuffer) {
  auto texture = ovix_GL::createTexture(16, 16, ovix_TextureFormat::kRgba);
  auto a = make<ovix_Image>();
  auto b = make<ovix_Image>();
  a->set(0, 0, 8, 8, texture);
  b->set(8, 8, 8, 8, texture);
  size_t mark = gl.mark();
  // Each draw is a 4-vertex strip starting at the image's own quad, so b, set second, starts at 4
  // and a at 0.
  b->drawAnchored(0, 3, 4);
  a->drawAnchored(0, 3, 4);
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].i[0], ovix_GL::kTriangleStrip);
  EXPECT_EQ(draws[0].i[1], 4);
  EXPECT_EQ(draws[0].i[2], 4);
  EXPECT_EQ(draws[1].i[1], 0);
  // The second image needs no new attribute pointers.
  size_t second = gl.mark();
  b->drawAnchored(0, 5, 5);
  // Attribute pointers set for the shared buffer stay valid, so drawing again sets none.
  EXPECT_EQ(gl.countSince(second, GLCall::VertexAttribPointer), 0u);
}

TEST_F(ImageTest, DisposeDeletesTheTextureNow) {
  auto texture = ovix_GL::createTexture(4, 4, ovix_TextureFormat::kRgba);
  uint32_t name = static_cast<uint32_t>(texture->getName());
  auto image = make<ovix_Image>();
  EXPECT_TRUE(image->isTextureGone());
  image->set(0, 0, 4, 4, texture);
  EXPECT_FALSE(image->isTextureGone());
  // dispose deletes the texture's GL name at once but leaves the quad and size as they were.
  image->dispose();
  EXPECT_TRUE(image->isTextureGone());
  EXPECT_FALSE(gl.textureAlive(name));
  EXPECT_EQ(image->quad, 0);
  EXPECT_EQ(image->width, 4);
  // run gives a quad only to an image without one.
  auto fresh = make<ovix_Image>();
  // run gives a quad only while the image has none, so a second run keeps quad 4.
  fresh->run();
  EXPECT_EQ(fresh->quad, 4);
  fresh->run();
  EXPECT_EQ(fresh->quad, 4);
}

}  // namespace
}  // namespace ovix_test
