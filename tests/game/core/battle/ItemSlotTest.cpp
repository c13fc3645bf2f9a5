// Item buttons: binding takes the item's kind, cost and icon animation, and drawing
// shows the quad of the side and state from the icon's first frame.
#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "game/core/Util.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/data/KindDef.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/RendererFixture.h"

namespace {

using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;

// Fixture on the recording renderer: each test gets six icon animations on one texture, so the
// tests can check binding and drawing against the GL calls recorded.
class ItemSlotTest : public ovix_test::RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    // Six pictures; animations 0-5, each of six quads in frame 0.
    std::vector<ovix_test::AtlasFrame> frames;
    for (int i = 0; i < 6; ++i) frames.push_back({0, 8 * i, 0, 8, 8});
    texture = ovix_GL::createTexture(64, 64, 4);
    ovix_test::installAnimationAtlas(frames, {{64, 64}}, texture);
    ovix_bundle::AnimationBankContent bank;
    for (int a = 0; a < 6; ++a) {
      AnimationRecord icon;
      for (int q = 0; q < 6; ++q)
        icon.parts.push_back(AnimationPart{.sheetFrame = q, .x = (q * 8) << 16});
      bank.animations.push_back(icon);
    }
    ovix_test::loadAnimationBank(bank);
  }
  void TearDown() override {
    ovix_test::clearAnimationBank();
    texture = nullptr;
    RecordingRendererTest::TearDown();
  }

  // A bare item definition: bind reads its cost from stat0, as the cost check of 7 shows.
  static game_KindDef__ref item(jint kind, jint cost) {
    auto k = make<game_KindDef>();
    k->kind = kind;
    k->stat0 = cost;
    return k;
  }

  ovix_Texture__ref texture;
};

TEST_F(ItemSlotTest, BindingTakesTheKindsIconAndCost) {
  auto slot = make<game_ItemSlot>();
  // Kinds 10 to 14 do not map to icons in order: 12 takes icon 4 and 14 takes icon 3.
  const struct { jint kind, icon; } cases[] = {{10, 0}, {11, 1}, {12, 4}, {13, 5}, {14, 3}};
  for (const auto& c : cases) {
    // Starting each case selected shows that bind resets the state to unavailable.
    slot->state = game_ItemSlot::kSelected;
    slot->bind(item(c.kind, 7), 1);
    EXPECT_EQ(slot->kind, c.kind);
    EXPECT_EQ(slot->cost, 7);
    EXPECT_EQ(slot->side, 1);
    EXPECT_EQ(slot->state, game_ItemSlot::kUnavailable);
    EXPECT_EQ(slot->icon.get(), ovix_Animation::get(c.icon).get()) << c.kind;
  }
  // A kind outside the items leaves no icon, and an icon-less slot draws nothing.
  for (jint kind : {9, 15, -1, 0}) {
    slot->bind(item(kind, 1), 0);
    EXPECT_FALSE(slot->icon) << kind;
    // Only draw calls recorded after this mark are counted.
    const size_t mark = gl.mark();
    slot->draw();
    EXPECT_EQ(gl.countSince(mark, ovix_test::GLCall::DrawElements), 0u);
  }
}

TEST_F(ItemSlotTest, DrawingShowsTheQuadOfSideAndState) {
  auto slot = make<game_ItemSlot>();
  slot->bind(item(12, 3), 1);
  slot->state = game_ItemSlot::kSelected;
  slot->x = 40;
  slot->y = 25;
  const size_t mark = gl.mark();
  slot->draw();
  const std::vector<ovix_test::GLRecord> draws =
      gl.recordsSince(mark, ovix_test::GLCall::DrawElements);
  ASSERT_EQ(draws.size(), 1u);
  // Field 1 is the index count: 6 indices make the two triangles of one quad.
  EXPECT_EQ(draws[0].i[1], 6) << "one quad";
  // Quad 5 (side 1 x 3 + state 2) of animation 4's frame 0.
  const jint first =
      (ovix_Animation::frameRecords->data[ovix_Animation::get(4)->frameBase] & 0xFFFFFF) + 5 * 4;
  bool pointsAtQuad5 = false;
  for (const ovix_test::GLRecord& r :
       gl.recordsSince(mark, ovix_test::GLCall::VertexAttribPointer)) {
    // Field 5 is the attribute offset, checked as 20 bytes per vertex times that first vertex.
    pointsAtQuad5 |= r.i[5] == 20 * first;
  }
  EXPECT_TRUE(pointsAtQuad5) << gl.describeSince(mark);
  // The position is 16.16: x 40 gives 40 << 16, and a = 0x10000 is scale 1.
  EXPECT_EQ(game_Util::sharedTransformA->tx, 40 << 16);
  EXPECT_EQ(game_Util::sharedTransformA->ty, 25 << 16);
  EXPECT_EQ(game_Util::sharedTransformA->a, 0x10000);
}

}  // namespace
