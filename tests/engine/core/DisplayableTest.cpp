/*
 * Exercises ovix_Displayable through the DisplayFixture recorder: each screen logs its handler
 * calls as "name.event", and take() returns and empties that log. The tests cover the flag
 * setters, back handling, how stick positions and controller state fold into a key bitmask, and
 * how setKeyState turns mask changes into press and release calls on the current screen.
 * pressedKeys is static, so tests that read it first set it or reset it.
 */
#include "engine/core/Displayable.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenRecorder.h"

namespace {

using ovix_test::CallLog;

// SetUp shows A as the first screen and drains the log, so each test sees only its own calls.
struct DisplayableTest : testing::Test, ovix_test::DisplayFixture {
  void SetUp() override {
    a = screen("A");
    showFirst(a);
    take();
  }
  ovix_test::RecordingScreen__ref a;
};

TEST_F(DisplayableTest, FlagSettersCallTheirHandlerOnlyOnAChange) {
  auto s = screen("S");
  EXPECT_EQ(s->flags, ovix_Displayable::kPaused);  // every screen starts paused
  // Setting a flag to the value it already holds calls nothing, so this call and the repeats below
  // leave no entry.
  s->setPaused(true);
  s->setPaused(false);
  s->setPaused(false);
  s->setActive(true);
  s->setActive(true);
  s->setSettled(true);
  s->setSettled(false);  // calls nothing
  s->setSettled(false);
  s->setActive(false);
  s->setPaused(true);
  EXPECT_EQ(take(), (CallLog{"S.show", "S.activate", "S.transitionDone", "S.deactivate",
                             "S.hide"}));
  EXPECT_EQ(s->flags, ovix_Displayable::kPaused);
}

TEST_F(DisplayableTest, BackWithoutAParentDoesNothing) {
  // With no parent, onBack and a released back key leave A current; only the keyReleased handler
  // runs, with code 2 for kKeyBack.
  a->onBack();
  display->keyUp(ovix_Displayable::kKeyBack);
  EXPECT_EQ(take(), CallLog{"A.keyReleased 2"});
  EXPECT_EQ(display->current, a);
}

struct Stick {
  jint x, y, keys;
};

// Bit 6 is right, 5 left, 4 positive y and 3 negative y. A magnitude up to 15698 counts as
// centred, and only the axis with the larger magnitude sets a bit, with vertical winning a tie.
// For example, (20000, -15698) has the larger x, so it gives 1<<6.
TEST(DisplayableStickTest, StickToKeysKeepsTheDominantAxisAndVerticalWinsATie) {
  const Stick cases[] = {
      {20000, -20000, 1 << 3},  // exact diagonal: vertical
      {20000, -15698, 1 << 6},  // inside the dead zone vertically
      {15698, 0, 0},
      {15699, 0, 1 << 6},
      {-15699, 0, 1 << 5},
      {0, 15699, 1 << 4},
      {0, -15699, 1 << 3},
      {30000, 20000, 1 << 6},
      {-20000, 30000, 1 << 4},
      {-15698, -15698, 0},
      {INT32_MIN, INT32_MAX, 1 << 5},  // |INT_MIN| is the larger magnitude
  };
  for (const Stick& c : cases) {
    EXPECT_EQ(ovix_Displayable::stickToKeys(c.x, c.y), c.keys) << c.x << "," << c.y;
  }
}

TEST_F(DisplayableTest, KeyStateChangesBecomeKeyDownAndUpLowestBitFirst) {
  a->keyOffset = 100;  // the screen's mapKey turns indices into codes
  // Bits 3 and 6 press codes 103 and 106. Dropping to 1<<6 releases 103. INT32_MIN (bit 31 only)
  // then releases 106 before pressing 131, so changes go out from the lowest bit up.
  ovix_Displayable::setKeyState((1 << 3) | (1 << 6));
  ovix_Displayable::setKeyState((1 << 3) | (1 << 6));  // the same mask: no calls
  ovix_Displayable::setKeyState(1 << 6);
  ovix_Displayable::setKeyState(INT32_MIN);
  EXPECT_EQ(take(), (CallLog{"A.keyPressed 103", "A.keyPressed 106", "A.keyReleased 103",
                             "A.keyReleased 106", "A.keyPressed 131"}));
  EXPECT_EQ(ovix_Displayable::pressedKeys, INT32_MIN);
}

TEST_F(DisplayableTest, ReleasingTheBackKeyGoesBack) {
  auto child = screen("C");
  display->showChild(child);
  // Advances 21 frames after showing the child, then take() discards everything logged so far.
  for (int i = 0; i < 21; ++i) frame();
  take();
  // Pressing back only reports the key; the release also logs "click", hides C and makes A current
  // again.
  ovix_Displayable::setKeyState(1 << ovix_Displayable::kKeyBack);
  ovix_Displayable::setKeyState(0);
  EXPECT_EQ(take(), (CallLog{"C.keyPressed 2", "C.keyReleased 2", "click", "C.hide"}));
  EXPECT_EQ(display->getCurrentScreen(), a);
}

TEST_F(DisplayableTest, ControllerStateFoldsIntoTheKeyMask) {
  // one is the full trigger value; half, 32768, is the lowest value that sets a trigger bit.
  const jint one = 65536;
  const jint half = one / 2;
  struct Case {
    jint state[6];
    jint buttons;
    jint keys;
  };
  const Case cases[] = {
      {{20000, 0, 0, 0, 0, 0}, 0, 1 << 6},
      {{0, 0, -20000, 0, 0, 0}, 0, 1 << 5},        // left stick centred: the right one
      {{1, 0, -20000, 0, 0, 0}, 0, 0},             // left stick off centre: it counts
      {{0, 0, 0, 0, half, half}, 0, 3 << 14},      // triggers from one half on
      {{0, 0, 0, 0, half - 1, half - 1}, 0, 0},
      {{0, 0, 0, 0, one, one}, 0, 3 << 14},
      {{0, 0, 0, 20000, 0, 0}, 1 << 9, (1 << 9) | (1 << 4)},
  };
  for (const Case& c : cases) {
    // pressedKeys is shared static state, so each case starts from an empty mask. Entries 0 and 1
    // are the left stick. Entries 2 and 3 are the right stick, read only when the left one is
    // exactly zero. Entries 4 and 5 are the triggers, giving bits 14 and 15, and buttons are ORed
    // in as given.
    ovix_Displayable::pressedKeys = 0;
    auto state = newIntArray(6);
    for (int i = 0; i < 6; ++i) state->data[i] = c.state[i];
    a->controllerInput(0, state, c.buttons);
    EXPECT_EQ(ovix_Displayable::pressedKeys, c.keys) << c.state[0] << " " << c.state[4];
  }
  take();

  // A state too short for the triggers (or none at all) reads the missing entries as 0.
  ovix_Displayable::pressedKeys = 0;
  auto shortState = newIntArray(2);
  shortState->data[1] = -20000;
  a->controllerInput(0, shortState, 0);
  EXPECT_EQ(ovix_Displayable::pressedKeys, 1 << 3);
  // A null state leaves only the buttons, here bit 0.
  a->controllerInput(0, nullptr, 1);
  EXPECT_EQ(ovix_Displayable::pressedKeys, 1);
}

}  // namespace
