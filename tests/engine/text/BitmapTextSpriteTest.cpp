// Bitmap text sprites on the recording GL: ranges of the vertex page pool that grow in
// steps of 128 vertices, the page table, one draw call per text, and ranges that go
// back to the pool when a sprite dies.
#include "engine/text/BitmapTextSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/System.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/VertexPagePool.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Fixture on the recording GL. The static vertex page pool is cleared first, so the test's first
// sprite makes a new one. TearDown clears the pool again and runs the pending disposals, so the
// ranges of sprites the test dropped are returned before the renderer goes.
class BitmapTextSpriteTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    ovix_BitmapTextSprite::pool = nullptr;
    font = loadTestFont(standardFontRecord());
  }
  void TearDown() override {
    font = nullptr;
    resetFonts();
    ovix_BitmapTextSprite::pool = nullptr;
    ovix_System::runDisposals();
    RecordingRendererTest::TearDown();
  }

  ovix_BitmapTextSprite__ref newSprite() {
    return ref_cast<ovix_BitmapTextSprite__ref>(font->createTextSprite());
  }
  // Lays out that many x characters, one quad each: four vertices and six indexes per character.
  static void setText(const ovix_BitmapTextSprite__ref& s, size_t glyphs) {
    s->setCharsFromString(jstr(std::u16string(glyphs, u'x')), 0);
  }

  ovix_BitmapFont__ref font;
};

TEST_F(BitmapTextSpriteTest, FirstSpriteMakesThePoolOthersShareIt) {
  ovix_BitmapTextSprite__ref a = newSprite();
  ovix_VertexPagePool__ref pool = ovix_BitmapTextSprite::pool.ref();
  ASSERT_TRUE(pool);
  ovix_BitmapTextSprite__ref b = newSprite();
  EXPECT_EQ(ovix_BitmapTextSprite::pool.ref().get(), pool.get());
  EXPECT_EQ(a->slice->pool.get(), pool.get());
  // The sprite keeps its slice in aux; before any text its capacity is 0.
  EXPECT_EQ(a->aux, static_cast<Object*>(a->slice.get()));
  EXPECT_EQ(a->capacity, 0);
}

TEST_F(BitmapTextSpriteTest, RangeGrowsInStepsAndIsKept) {
  ovix_BitmapTextSprite__ref s = newSprite();
  ovix_BitmapTextSprite__ref neighbour = newSprite();
  // 30 quads are 120 vertices and 180 indexes, which round up to a capacity of 128.
  setText(s, 30);
  EXPECT_EQ(s->capacity, 128);
  EXPECT_EQ(s->vertexCount, 120);
  EXPECT_EQ(s->indexCount, 180);
  setText(neighbour, 5);  // takes the block after s's, so s must move to grow
  const jint first = s->firstVertex;
  // 31 quads are 124 vertices, still within 128, so the range stays where it is.
  setText(s, 31);
  EXPECT_EQ(s->capacity, 128);
  EXPECT_EQ(s->firstVertex, first);
  size_t mark = gl.mark();
  // 160 vertices need 256. The neighbour holds the next block, so the range moves to a new first
  // vertex.
  setText(s, 40);
  EXPECT_EQ(s->capacity, 256);
  EXPECT_NE(s->firstVertex, first);
  EXPECT_EQ(s->vertexCount, 160);
  // The vertices land at the range's place in its page (20 bytes a vertex).
  std::vector<GLRecord> uploads = gl.recordsSince(mark, GLCall::BufferSubData);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].i[1], 20 * s->firstVertex);
  // One BufferSubData call writes at offset 20 × firstVertex, with a size of 20 × 160 = 3200
  // bytes.
  EXPECT_EQ(uploads[0].i[2], 20 * 160);

  // Empty text keeps the range's capacity but sets indexCount to 0, and draw then issues no
  // DrawElements.
  setText(s, 0);
  EXPECT_EQ(s->capacity, 256);
  EXPECT_EQ(s->indexCount, 0);
  mark = gl.mark();
  s->draw();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
}

TEST_F(BitmapTextSpriteTest, OneDrawCallPerText) {
  ovix_BitmapTextSprite__ref s = newSprite();
  setText(s, 3);
  const size_t mark = gl.mark();
  s->draw();
  std::vector<GLRecord> draws = gl.recordsSince(mark, GLCall::DrawElements);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], 4);   // triangles
  EXPECT_EQ(draws[0].i[1], 18);  // six indexes a quad
}

TEST_F(BitmapTextSpriteTest, TextLongerThanAPageIsCutToOnePage) {
  ovix_BitmapTextSprite__ref s = newSprite();
  // 1500 quads would be 6000 vertices; only one page's worth is kept.
  setText(s, 1500);
  EXPECT_EQ(s->vertexCount, ovix_VertexPagePool::kPageSize);
  EXPECT_EQ(s->capacity, ovix_VertexPagePool::kPageSize);
  // The width is 1500 × 10 = 15000.
  EXPECT_EQ(s->width, 15000);  // the size still measures the whole text
  // Accented letters draw two quads each, so 600 × 8 = 4800 vertices, which are cut to a page as
  // well.
  s->setCharsFromString(jstr(std::u16string(600, u'\u00E1')), 0);
  EXPECT_EQ(s->vertexCount, ovix_VertexPagePool::kPageSize);
}

TEST_F(BitmapTextSpriteTest, FifthPageDoublesThePageTable) {
  ovix_BitmapTextSprite__ref s = newSprite();  // makes the pool
  ovix_VertexPagePool__ref pool = ovix_BitmapTextSprite::pool.ref();
  // Four full-page allocations fill the four-entry page table.
  for (int i = 0; i < 4; ++i) pool->allocate(ovix_VertexPagePool::kPageSize);
  EXPECT_EQ(pool->pages->length, 4);
  const jint fifth = pool->allocate(ovix_VertexPagePool::kPageSize);
  EXPECT_EQ(pool->pages->length, 8);
  // The handle carries the page index in bits 12 to 23, so the fifth page is index 4.
  EXPECT_EQ((fifth >> 12) & 0xFFF, 4);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pool->pages->data[i]) << i;
  EXPECT_EQ(pool->pageOf(fifth).get(), pool->pages->data[4].get());
}

TEST_F(BitmapTextSpriteTest, RangeReturnsToThePoolWhenTheSpriteDies) {
  ovix_VertexPageSlice__ref slice;
  {
    ovix_BitmapTextSprite__ref s = newSprite();
    setText(s, 10);
    slice = s->slice;
    ASSERT_NE(slice->handle, 0);
  }
  // Not at the last release but at the next disposal run.
  EXPECT_NE(slice->handle, 0);
  ovix_System::runDisposals();
  EXPECT_EQ(slice->handle, 0);
  // The low 24 bits, which include the page index, are 0: a full-page range starts at the first
  // page again.
  EXPECT_EQ(ovix_BitmapTextSprite::pool->allocate(ovix_VertexPagePool::kPageSize) & 0xFFFFFF, 0)
      << "the whole first page is free again";
}

TEST_F(BitmapTextSpriteTest, DisposeReturnsTheRangeAtOnce) {
  ovix_BitmapTextSprite__ref s = newSprite();
  setText(s, 10);
  const jint handle = s->slice->handle;
  s->dispose();
  // dispose zeroes the capacity and the handle, and a later draw issues nothing.
  EXPECT_EQ(s->capacity, 0);
  EXPECT_EQ(s->slice->handle, 0);
  const size_t mark = gl.mark();
  s->draw();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
  // The freed range is the first one handed out again for 128 vertices.
  EXPECT_EQ(ovix_BitmapTextSprite::pool->allocate(128), handle);
}

TEST_F(BitmapTextSpriteTest, EmptySliceFreesAndDisposesWithoutEffect) {
  auto pool = make<ovix_VertexPagePool>(0x2092);
  auto slice = make<ovix_VertexPageSlice>();
  slice->pool = pool;
  // Freeing and disposing a slice that never held a range leave its handle at 0 and its page null.
  slice->free();
  slice->dispose();
  EXPECT_EQ(slice->handle, 0);
  EXPECT_FALSE(slice->getPage());
  // Such a slice can still allocate afterwards, at offset 0.
  slice->allocate(100);
  EXPECT_EQ(slice->getOffset(), 0);
  EXPECT_TRUE(slice->getPage());
}

}  // namespace
}  // namespace ovix_test
