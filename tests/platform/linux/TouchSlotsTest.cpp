#include "platform/linux/TouchSlots.h"

#include <gtest/gtest.h>

namespace ovix_platform {
namespace {

TouchSlots fresh(float scale = 1.0f) {
  TouchSlots t;
  t.reset(scale);
  return t;
}

// Marks slots as used by distinct touches 100 + slot, as if pressed and dispatched.
void occupy(TouchSlots& t, uint32_t mask) {
  for (int i = 0; i < TouchSlots::kSlots; ++i) {
    if (mask & (1u << i)) t.slots[i] = 100 + static_cast<uint64_t>(i);
  }
  t.maskCurrent = t.maskPrevious = mask;
}

TEST(TouchSlotsTest, NewFingerTakesTheHighestFreeSlotBelowTheHighestUsed) {
  struct Case {
    uint32_t used;
    int slot;
  };
  const Case cases[] = {
      {0x0, 0},           // nothing used: slot 0
      {0x1, 1},           // slot 0 used: slot 1
      {0b1101, 1},        // 0, 2, 3 used: slot 1
      {0b100001, 4},      // 0 and 5 used: slot 4 (the highest free one below 5)
      {0b111, 3},         // 0 to 2 used: slot 3
      {0b100, 1},         // only 2 used: slot 1
  };
  for (const Case& c : cases) {
    TouchSlots t = fresh();
    occupy(t, c.used);
    t.track(7, 10, 10, 1);
    EXPECT_EQ(t.maskCurrent, c.used | (1u << c.slot)) << "used " << c.used;
    EXPECT_EQ(t.slots[c.slot], 7u);
  }
}

TEST(TouchSlotsTest, KnownFingerKeepsItsSlotAndPositionsAreRenderPixels) {
  TouchSlots t = fresh(2.0f);
  t.track(1, 10, 10, 1);
  t.track(2, 100.4f, 20.2f, 1);
  EXPECT_EQ(t.maskCurrent, 0b11u);
  t.frameDone();  // dispatched
  EXPECT_EQ(t.xs->data[1], 201);  // 100.4 points * 2 + 0.5, truncated
  EXPECT_EQ(t.ys->data[1], 40);
  t.track(2, 50, 60, 0);  // ended: bit cleared, position still stored
  EXPECT_EQ(t.maskCurrent, 0b01u);
  EXPECT_EQ(t.xs->data[1], 100);
  // Not yet dispatched: slot 1 is still used, so a new finger takes slot 2.
  t.track(3, 0, 0, 1);
  EXPECT_EQ(t.maskCurrent, 0b101u);
}

TEST(TouchSlotsTest, SeventeenthFingerIsIgnored) {
  TouchSlots t = fresh();
  for (uint64_t id = 1; id <= 16; ++id) t.track(id, static_cast<float>(id), 0, 1);
  EXPECT_EQ(t.maskCurrent, 0xFFFFu);
  const jint x15 = t.xs->data[15];
  t.track(17, 999, 999, 1);
  EXPECT_EQ(t.maskCurrent, 0xFFFFu);
  EXPECT_EQ(t.xs->data[15], x15);
  for (uint64_t id = 1; id <= 16; ++id) EXPECT_NE(t.slots[id - 1], 17u);
}

TEST(TouchSlotsTest, CancelReleasesEveryFingerAndAMoveAfterItPressesAgain) {
  TouchSlots t = fresh();
  t.track(1, 5, 5, 1);
  t.track(2, 6, 6, 1);
  t.frameDone();  // dispatched
  t.cancel();
  EXPECT_EQ(t.maskCurrent, 0u);
  EXPECT_EQ(t.xs->data[0], 5);  // positions stay
  t.frameDone();  // the release is dispatched
  t.track(2, 8, 8, 1);  // a moved message for a touch in no used slot
  EXPECT_EQ(t.maskCurrent, 0b1u);
}

TEST(TouchSlotsTest, ReusedFingerIdentityStillGivesReleaseThenPress) {
  // The surfaces give every touch-down a fresh identity, so a finger lifted and put down
  // again between two frames (the system reusing its id) takes a second slot: the frame
  // sees slot 0 released and slot 1 pressed, not one unchanged finger.
  TouchSlots t = fresh();
  t.track(1, 5, 5, 1);
  t.frameDone();
  t.track(1, 5, 5, 0);
  t.track(2, 9, 9, 1);  // the next press of the same finger: a fresh identity
  EXPECT_EQ(t.maskPrevious, 0b01u);
  EXPECT_EQ(t.maskCurrent, 0b10u);  // slot 0 released, slot 1 pressed in one frame
}

TEST(TouchSlotsTest, ATapInsideOneFrameIsDownForOneFrameThenReleased) {
  TouchSlots t = fresh();
  t.track(1, 5, 5, 1);
  t.track(1, 6, 6, 0);  // released before any frame saw the press
  EXPECT_EQ(t.maskCurrent, 0b1u);
  EXPECT_EQ(t.xs->data[0], 6);  // the release's position
  t.frameDone();                // the frame saw it pressed
  EXPECT_EQ(t.maskPrevious, 0b1u);
  EXPECT_EQ(t.maskCurrent, 0u);  // and the next one sees it released
  t.frameDone();
  EXPECT_EQ(t.maskPrevious, 0u);

  // A finger that a frame has seen down is released at once; a second quick tap by a
  // new finger in the same frame takes its own slot.
  t.track(2, 1, 1, 1);
  t.frameDone();
  t.track(2, 1, 1, 0);
  t.track(3, 2, 2, 1);
  t.track(3, 2, 2, 0);
  EXPECT_EQ(t.maskCurrent, 0b10u);
  t.frameDone();
  EXPECT_EQ(t.maskCurrent, 0u);

  // A cancel drops a held release too.
  t.frameDone();
  t.track(4, 1, 1, 1);
  t.track(4, 1, 1, 0);
  t.cancel();
  t.frameDone();
  EXPECT_EQ(t.maskCurrent, 0u);
}

}  // namespace
}  // namespace ovix_platform
