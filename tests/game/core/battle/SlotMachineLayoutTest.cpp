// The slot machine laid out over a parts animation: its places for both sides, and a
// resize while it is ready moving its touch areas (margins included) but not its height.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/RectFP.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/RendererFixture.h"

namespace {

using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;

// Builds a parts animation at game_SlotMachine::kPartsAnimation whose 13 parts each show a
// different picture, so every touch area the machine derives from a part has its own size and
// place; TearDown restores the virtual display size that the test changes.
class SlotMachineLayoutTest : public ovix_test::RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    // Thirteen pictures of different sizes; animation 181 places one of each as its parts.
    std::vector<ovix_test::AtlasFrame> frames;
    for (int i = 0; i < 13; ++i) frames.push_back({0, 0, 16 * i, 10 + i, 12 + i});
    texture = ovix_GL::createTexture(64, 256, 4);
    ovix_test::installAnimationAtlas(frames, {{64, 256}}, texture);
    ovix_bundle::AnimationBankContent bank;
    // Resizing to kPartsAnimation + 1 makes that index exist, with every lower animation left
    // default.
    bank.animations.resize(game_SlotMachine::kPartsAnimation + 1);
    AnimationRecord& parts = bank.animations[game_SlotMachine::kPartsAnimation];
    for (int q = 0; q < 13; ++q) {
      // Positions are 16.16 fixed point: part q sits at x = 30q, y = 40 + q pixels, so part 2 is
      // at (60, 42).
      parts.parts.push_back(AnimationPart{.sheetFrame = q, .x = (q * 30) << 16, .y = (40 + q) << 16});
    }
    ovix_test::loadAnimationBank(bank);
    savedWidth = ovix_Display::virtualWidth;
    savedHeight = ovix_Display::virtualHeight;
  }
  void TearDown() override {
    ovix_Display::virtualWidth = savedWidth;
    ovix_Display::virtualHeight = savedHeight;
    ovix_test::clearAnimationBank();
    texture = nullptr;
    RecordingRendererTest::TearDown();
  }

  ovix_Texture__ref texture;
  jint savedWidth = 0;
  jint savedHeight = 0;
};

TEST_F(SlotMachineLayoutTest, AResizeWhileReadyMovesTheAreasAndKeepsTheHeight) {
  ovix_Display::virtualWidth = 800;
  ovix_Display::virtualHeight = 480;
  auto list = make<game_HotspotList>(8);
  auto machine = make<game_SlotMachine>();
  machine->attach(list);
  machine->setSide(1);
  machine->layout();
  // The bounds come in the animations' shared scratch rectangle: kept apart from it.
  const ovix_RectFP__ref scratch = machine->parts->getFrameBounds(0);
  const struct {
    jint left, top, right, bottom;
  } frame{scratch->left, scratch->top, scratch->right, scratch->bottom};
  // Side 0 puts the frame's left edge 10 pixels from the screen's left and side 1 its right edge
  // 30 pixels inside 800; hidden puts its bottom, shown its top, at the screen's top.
  EXPECT_EQ(machine->xSide0, (10 << 16) - frame.left);
  EXPECT_EQ(machine->xSide1, (800 << 16) - frame.right - (30 << 16));
  EXPECT_EQ(machine->yHidden, -frame.bottom);
  EXPECT_EQ(machine->yShown, -frame.top);
  machine->start(make<game_Player>());
  // At most 200 updates, so a machine that never becomes ready fails the assertion instead of
  // hanging.
  for (jint i = 0; i < 200 && machine->state != game_SlotMachine::kReady; ++i) machine->update();
  ASSERT_EQ(machine->state, game_SlotMachine::kReady);
  EXPECT_EQ(machine->machineTransform->ty, machine->yShown);

  // Hotspots kLeverHotspot to kLeverHotspot + 6 follow these parts in order; a margin of 5 moves
  // the area 5 left and up and makes it 10 wider and taller.
  const jint parts[] = {2, 5, 7, 9, 10, 11, 12};
  const jint margins[] = {0, 5, 5, 5, 0, 0, 0};
  auto expectAreas = [&](jint width) {
    // The same formula as xSide1, in whole pixels, so a width of 1000 puts every area 200 pixels
    // right of where it was at 800.
    const jint x0 = ((width << 16) - frame.right - (30 << 16)) >> 16;
    const jint y0 = machine->yShown >> 16;
    for (jint i = 0; i < 7; ++i) {
      const jint id = game_SlotMachine::kLeverHotspot + i;
      const ovix_RectFP__ref b = machine->parts->getPartBounds(0, parts[i]);
      const jint at = list->indexOf(id) * game_HotspotList::kFields;
      // indexOf gives -1 for a missing id, which makes `at` negative.
      ASSERT_GE(at, 0);
      const jint m = margins[i];
      EXPECT_EQ(list->records->data[at + 1], x0 + (b->left >> 16) - m) << id;
      EXPECT_EQ(list->records->data[at + 2], y0 + (b->top >> 16) - m) << id;
      EXPECT_EQ(list->records->data[at + 3], (b->getWidth() >> 16) + 2 * m) << id;
      EXPECT_EQ(list->records->data[at + 4], (b->getHeight() >> 16) + 2 * m) << id;
      EXPECT_TRUE(list->isEnabled(id)) << id;
    }
  };
  expectAreas(800);
  const jint y = machine->machineTransform->ty;
  ovix_Display::virtualWidth = 1000;
  machine->layout();
  EXPECT_EQ(machine->machineTransform->ty, y);
  expectAreas(1000);
}

}  // namespace
