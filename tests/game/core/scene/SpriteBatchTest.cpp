// The sprite batch at the call level: handles and packed slots through adds and removals,
// the changed-slot range and what it uploads, turned quads, capacity changes, the draw
// that waits one frame for its upload, and the calls that must change nothing.
#include "game/core/scene/SpriteBatch.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/SceneFixture.h"

namespace ovix_test {
namespace {

// Every test starts from a batch drawing the region at (16, 8), 4 x 2 pixels, of a 64 x 32 RGBA
// texture, with quads 4 x 2 in size.
class SpriteBatchTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // What an earlier test left posted runs now, not inside this test's counted calls.
    ovix_System::runPosted();
    texture = ovix_GL::createTexture(64, 32, ovix_TextureFormat::kRgba);
    image = make<ovix_Image>();
    image->set(16, 8, 4, 2, texture);
    batch = make<game_SpriteBatch>();
    batch->setImage(image, 4, 2);
    transform = make<ovix_AffineFP>();
  }
  void TearDown() override {
    // Posted work runs while this fixture still holds the batch, image and texture. They are
    // released only after that, before the base teardown.
    ovix_System::runPosted();  // nothing posted outlives the test
    batch = nullptr;
    image = nullptr;
    texture = nullptr;
    SceneTest::TearDown();
  }

  template <class A>
  static std::vector<jint> values(const A& array) {
    // Copies a runtime array's elements into a vector, so whole arrays compare in one EXPECT_EQ
    // and print in full on failure.
    return std::vector<jint>(array->data, array->data + array->length);
  }

  ovix_Texture__ref texture;
  ovix_Image__ref image;
  game_SpriteBatch__ref batch;
  ovix_AffineFP__ref transform;
};

// Removal is a swap: the last live slot's sprite moves into the freed slot, and the freed handle
// is parked in handleOfSlot just past count, where the next add takes its handle from. Slots at or
// past count keep stale values, as slotX shows.
TEST_F(SpriteBatchTest, HandlesAndSlotsThroughAddsAndRemovals) {
  struct Step {
    const char* what;
    std::function<jint(game_SpriteBatch&)> run;
    jint result;
    std::vector<jint> slotOfHandle, handleOfSlot, slotX;
    jint count;
    // The changed-slot range; {INT_MAX, INT_MIN} when clean.
    jint dirtyMin, dirtyMax;
  };
  // Each action returns a jint so every step fits one signature, and only add's result (the
  // handle, or -1 when full) matters. Here y is 0 and colour -1, which the upload test shows comes
  // out as white 0xFFFFFFFF.
  const auto add = [](jint x) { return [x](game_SpriteBatch& b) { return b.add(x, 0, -1); }; };
  const auto remove = [](jint h) {
    return [h](game_SpriteBatch& b) {
      b.remove(h);
      return 0;
    };
  };
  const auto upload = [](game_SpriteBatch& b) {
    b.upload();
    return 0;
  };
  const auto colour = [](jint h, jint argb) {
    return [h, argb](game_SpriteBatch& b) {
      b.setColour(h, argb);
      return 0;
    };
  };
  // First removal traced: with A, B, C in slots 0 to 2, removing handle 0 moves C (handle 2, x 30)
  // into slot 0. slotOfHandle[0] becomes -1 and slotOfHandle[2] becomes 0, handleOfSlot becomes
  // {2, 1, 0, 3} with handle 0 at index count = 2, and only slot 0 is dirty.
  const Step steps[] = {
      {"add A", add(10), 0, {0, 0, 0, 0}, {0, 1, 2, 3}, {10, 0, 0, 0}, 1, 0, 0},
      {"add B", add(20), 1, {0, 1, 0, 0}, {0, 1, 2, 3}, {10, 20, 0, 0}, 2, 0, 1},
      {"add C", add(30), 2, {0, 1, 2, 0}, {0, 1, 2, 3}, {10, 20, 30, 0}, 3, 0, 2},
      {"upload", upload, 0, {0, 1, 2, 0}, {0, 1, 2, 3}, {10, 20, 30, 0}, 3, INT_MAX, INT_MIN},
      {"remove A: C moves into slot 0", remove(0), 0, {-1, 1, 0, 0}, {2, 1, 0, 3}, {30, 20, 30, 0},
       2, 0, 0},
      {"add D: A's handle again, in slot 2", add(40), 0, {2, 1, 0, 0}, {2, 1, 0, 3},
       {30, 20, 40, 0}, 3, 0, 2},
      {"upload", upload, 0, {2, 1, 0, 0}, {2, 1, 0, 3}, {30, 20, 40, 0}, 3, INT_MAX, INT_MIN},
      {"remove B: D moves into slot 1", remove(1), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0},
       2, 1, 1},
      {"remove B again: nothing", remove(1), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0}, 2, 1, 1},
      {"remove a handle never handed out", remove(3), 0, {1, -1, 0, 0}, {2, 0, 1, 3},
       {30, 40, 40, 0}, 2, 1, 1},
      {"remove outside the capacity", remove(4), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0}, 2,
       1, 1},
      {"remove -1", remove(-1), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0}, 2, 1, 1},
      {"colour of a removed handle", colour(1, 5), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0},
       2, 1, 1},
      {"colour outside the capacity", colour(9, 5), 0, {1, -1, 0, 0}, {2, 0, 1, 3},
       {30, 40, 40, 0}, 2, 1, 1},
      {"upload", upload, 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 40, 40, 0}, 2, INT_MAX, INT_MIN},
      {"colour already held: nothing", colour(2, -1), 0, {1, -1, 0, 0}, {2, 0, 1, 3},
       {30, 40, 40, 0}, 2, INT_MAX, INT_MIN},
      {"remove D in the last slot: nothing to move", remove(0), 0, {-1, -1, 0, 0}, {2, 0, 1, 3},
       {30, 40, 40, 0}, 1, INT_MAX, INT_MIN},
      {"add E", add(50), 0, {1, -1, 0, 0}, {2, 0, 1, 3}, {30, 50, 40, 0}, 2, 1, 1},
      {"add F", add(60), 1, {1, 2, 0, 0}, {2, 0, 1, 3}, {30, 50, 60, 0}, 3, 1, 2},
      {"add G", add(70), 3, {1, 2, 0, 3}, {2, 0, 1, 3}, {30, 50, 60, 70}, 4, 1, 3},
      {"add past the capacity", add(80), -1, {1, 2, 0, 3}, {2, 0, 1, 3}, {30, 50, 60, 70}, 4, 1, 3},
  };
  // Four slots, so the add after G finds all of them taken and returns -1 with nothing changed.
  batch->allocate(4);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.run(*batch), s.result);
    EXPECT_EQ(values(batch->slotOfHandle), s.slotOfHandle);
    EXPECT_EQ(values(batch->handleOfSlot), s.handleOfSlot);
    EXPECT_EQ(values(batch->slotX), s.slotX);
    EXPECT_EQ(batch->count, s.count);
    // A clean range is the pair INT_MAX, INT_MIN, so the first marked slot sets both ends.
    EXPECT_EQ(batch->dirty != 0, s.dirtyMin != INT_MAX);
    EXPECT_EQ(batch->dirtyMin, s.dirtyMin);
    EXPECT_EQ(batch->dirtyMax, s.dirtyMax);
  }
}

// Colours set in slots 2 and 4 widen one range to 2..4, so a single upload rewrites three sprites,
// slot 3 included. At 4 vertices a sprite and 20 bytes a vertex, the offset is 4 x 2 x 20 = 160
// and the length 4 x 3 x 20 = 240.
TEST_F(SpriteBatchTest, UploadRewritesOnlyTheChangedRange) {
  batch->allocate(8);
  for (jint i = 0; i < 6; ++i) batch->add(10 * i, 0, -1);
  batch->upload();
  batch->setColour(2, static_cast<jint>(0xFF102030u));
  batch->setColour(4, static_cast<jint>(0xFF405060u));
  const size_t mark = gl.mark();
  batch->upload();
  auto uploads = gl.recordsSince(mark, GLCall::BufferSubData);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].i[1], 4 * 2 * 20);  // from slot 2's first vertex
  EXPECT_EQ(uploads[0].i[2], 4 * 3 * 20);  // slots 2 to 4
  const std::vector<Vertex> v = verticesOf(gl, batch->buffer);
  EXPECT_EQ(v[4 * 2].colour, 0xFF102030u);
  EXPECT_EQ(v[4 * 3 + 3].colour, 0xFFFFFFFFu);
  EXPECT_EQ(v[4 * 4 + 1].colour, 0xFF405060u);
  // Clean: nothing more to upload.
  batch->upload();
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 1u);
}

// Quarter turn traced with cos 0 and sin 1: the top-left corner (-2, -1) goes to (0 x -2 - 1 x -1,
// 1 x -2 + 0 x -1) = (1, -2), that is (101, 48) around the centre.
TEST_F(SpriteBatchTest, TurnsRotateTheQuadAroundTheSpriteCentre) {
  struct Case {
    const char* name;
    jint cos, sin;
    float corners[4][2];  // top-left, top-right, bottom-left, bottom-right
  };
  // A 4 x 2 sprite at (100, 50): its corners are (-2, -1) to (2, 1) around it.
  const Case cases[] = {
      {"unturned", 1, 0, {{98, 49}, {102, 49}, {98, 51}, {102, 51}}},
      {"a quarter turn", 0, 1, {{101, 48}, {101, 52}, {99, 48}, {99, 52}}},
      {"half a turn", -1, 0, {{102, 51}, {98, 51}, {102, 49}, {98, 49}}},
      {"three quarters", 0, -1, {{99, 52}, {99, 48}, {101, 52}, {101, 48}}},
  };
  batch->allocate(4);
  // All four sprites land in slots 0 to 3 in case order, which the checks below rely on.
  for (const Case& c : cases) batch->addTurned(100, 50, c.cos, c.sin, static_cast<jint>(0xFF00FF00u));
  batch->upload();
  const std::vector<Vertex> v = verticesOf(gl, batch->buffer);
  ASSERT_EQ(v.size(), 16u);
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < 4; ++k) {
      const Vertex& vertex = v[4 * s + k];
      EXPECT_EQ(vertex.x, cases[s].corners[k][0]) << cases[s].name << " corner " << k;
      EXPECT_EQ(vertex.y, cases[s].corners[k][1]) << cases[s].name << " corner " << k;
      EXPECT_EQ(vertex.colour, 0xFF00FF00u);
    }
  }
  // The image's region (16, 8, 4, 2) of the 64 x 32 texture.
  EXPECT_EQ(v[0].u, 0.25f);
  EXPECT_EQ(v[0].v, 0.25f);
  // Bottom-right of slot 0: (16 + 4) / 64 = 0.3125 and (8 + 2) / 32 = 0.3125.
  EXPECT_EQ(v[3].u, 0.3125f);
  EXPECT_EQ(v[3].v, 0.3125f);
}

// A capacity no larger than the current one only empties the batch, keeping the buffer, capacity 4
// and the handle order. After add, add, remove 0, the next handle is therefore 1. A larger one
// builds anew: a new buffer with the old GL buffer deleted, identity handle maps, a clean range
// and 4 vertices per slot.
TEST_F(SpriteBatchTest, SmallerCapacityOnlyEmptiesLargerMakesEverythingAnew) {
  batch->allocate(4);
  batch->add(1, 1, -1);
  batch->add(2, 2, -1);
  batch->remove(0);
  const ovix_GLBuffer__ref first = batch->buffer;
  const uint32_t firstName = first->name;
  batch->allocate(2);
  EXPECT_EQ(batch->count, 0);
  EXPECT_EQ(batch->getCapacity(), 4);
  EXPECT_EQ(batch->buffer.get(), first.get());
  EXPECT_EQ(batch->add(3, 3, -1), 1);  // the handles as the removal left them: 1, then 0
  batch->allocate(0);
  EXPECT_EQ(batch->count, 0);
  EXPECT_EQ(batch->getCapacity(), 4);

  batch->allocate(16);
  EXPECT_EQ(batch->getCapacity(), 16);
  EXPECT_NE(batch->buffer.get(), first.get());
  EXPECT_FALSE(gl.bufferAlive(firstName));
  EXPECT_EQ(values(batch->handleOfSlot)[15], 15);
  EXPECT_EQ(batch->dirty, 0);
  EXPECT_EQ(batch->vertices->count, 4 * 16);
  EXPECT_EQ(batch->add(5, 5, -1), 0);
}

// 16384 sprites of 4 vertices make 65536 vertices, the largest size accepted. A refused size
// throws before count or capacity change.
TEST_F(SpriteBatchTest, CapacityOutsideTheIndexRangeIsRefusedAndChangesNothing) {
  batch->allocate(4);
  batch->add(1, 1, -1);
  for (const jint n : {-1, 16385, INT_MIN}) {
    EXPECT_THROW(batch->allocate(n), java_lang_IllegalArgumentException__ref) << n;
  }
  EXPECT_EQ(batch->count, 1);
  EXPECT_EQ(batch->getCapacity(), 4);
  batch->allocate(16384);
  EXPECT_EQ(batch->getCapacity(), 16384);
}

// A dirty draw neither uploads nor draws; it posts the upload, so this frame shows nothing and the
// next draw uses fresh vertices. Two sprites take 2 x 6 = 12 indices.
TEST_F(SpriteBatchTest, ADirtyDrawPostsTheUploadAndTheNextFrameDraws) {
  batch->allocate(4);
  batch->add(10, 10, -1);
  batch->add(20, 10, -1);
  size_t mark = gl.mark();
  batch->draw(transform);
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 0u);
  ovix_System::runPosted();  // the start of the next frame
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 1u);
  EXPECT_EQ(batch->dirty, 0);
  mark = gl.mark();
  batch->draw(transform);
  auto draws = gl.recordsSince(mark, GLCall::DrawElements);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], 4);
  EXPECT_EQ(draws[0].i[1], 2 * 6);
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0xFFFFFFFFu}));

  // An empty batch draws nothing and posts nothing.
  batch->remove(0);
  // Removing handle 0 moved the other sprite and marked slot 0 dirty, yet with count 0 the draw
  // posts and draws nothing.
  batch->remove(1);
  mark = gl.mark();
  batch->draw(transform);
  ovix_System::runPosted();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 0u);
}

// A null image and an image without a texture both block upload and draw, but the marks stay.
// Giving a real image is then enough for the next upload to send them.
TEST_F(SpriteBatchTest, WithoutAnImageTextureNothingIsUploadedOrDrawn) {
  const ovix_Image__ref noTexture = make<ovix_Image>();
  for (const ovix_Image__ref& img : {ovix_Image__ref(), noTexture}) {
    auto b = make<game_SpriteBatch>();
    b->setImage(img, 4, 4);
    b->allocate(2);
    b->add(1, 1, -1);
    const size_t mark = gl.mark();
    b->upload();
    b->draw(transform);
    ovix_System::runPosted();
    EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 0u);
    EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
    EXPECT_EQ(b->dirty, 1);  // kept for when an image comes
    b->setImage(image, 4, 4);
    b->upload();
    EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 1u);
  }
}

}  // namespace
}  // namespace ovix_test
