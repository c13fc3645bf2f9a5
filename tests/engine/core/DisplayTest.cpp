/*
 * Exercises ovix_Display: start-up with a blank paused screen, the frame clock, and the object
 * factory routed through the display instance. It also covers virtual-size fitting with the touch
 * scaling it sets, and the reduction of per-frame finger masks to one pointer. DisplayFixture
 * supplies the display, a call log fed by RecordingDisplay and RecordingScreen, screen() and
 * showFirst() for screens, and a graphics recorder. Its take() returns the logged calls and
 * empties the log. Screen size, virtual size and touch factors are statics, so setScreen writes
 * them directly before each fit.
 */
#include "engine/core/Display.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectFactory.h"
#include "engine/core/System.h"
#include "runtime/Exceptions.h"
#include "tests/support/ScreenRecorder.h"

namespace {

using ovix_test::CallLog;
using Event = ovix_Display::PointerEvent;

struct DisplayTest : testing::Test, ovix_test::DisplayFixture {
  void setScreen(jint width, jint height) {
    ovix_Display::screenWidth = width;
    ovix_Display::screenHeight = height;
  }
};

// ---- Lifecycle, clock and factory --------------------------------------------------

TEST_F(DisplayTest, StartCopiesTheRenderSizeAndGivesABlankPausedScreen) {
  // The render size is saved and restored around start, which copies it into the screen size.
  const jint savedWidth = ovix_System::renderWidth;
  const jint savedHeight = ovix_System::renderHeight;
  ovix_System::renderWidth = 2436;
  ovix_System::renderHeight = 1125;
  auto other = make<ovix_test::RecordingDisplay>(&log);
  // Constructing a RecordingDisplay makes it ovix_Display::instance.
  EXPECT_EQ(ovix_Display::instance.ref(), other);  // the newer display replaces the older
  other->start();
  ovix_System::renderWidth = savedWidth;
  ovix_System::renderHeight = savedHeight;

  EXPECT_EQ(ovix_Display::screenWidth, 2436);
  EXPECT_EQ(ovix_Display::screenHeight, 1125);
  ASSERT_TRUE(other->current);
  EXPECT_TRUE(other->current->isPaused());
  ASSERT_TRUE(other->transition);
  EXPECT_EQ(other->transition->state, ovix_ScreenTransition::kIdle);
  EXPECT_TRUE(other->transition->isPaused());
  // The frame calls work on the blank screen.
  other->updateCurrent();
  other->paintCurrent();
  other->dispatchTouches(1, 1, newIntArray(16), newIntArray(16));
}

TEST_F(DisplayTest, SwitchingBeforeStartIsAClearError) {
  auto unstarted = make<ovix_test::RecordingDisplay>(&log);
  // Before start there is no current screen or transition to switch from.
  EXPECT_THROW(unstarted->setCurrent(screen("A")), java_lang_IllegalStateException__ref);
}

TEST_F(DisplayTest, TickCountsFramesAndAdvancesTheClockByTheStep) {
  const jint before = ovix_Display::gameTime;
  for (int i = 0; i < 3; ++i) display->tick();
  EXPECT_EQ(ovix_Display::frameCount, 3);
  // Three ticks add 72, so each tick advances gameTime by 24.
  EXPECT_EQ(ovix_Display::gameTime, before + 72);
}

TEST_F(DisplayTest, ObjectFactoryCreatesThroughTheApplicationsSlot) {
  // create goes through the display instance, which the recording display logs.
  ovix_Loadable__ref made = ovix_ObjectFactory::create(12);
  EXPECT_TRUE(made);
  EXPECT_EQ(take(), CallLog{"create 12"});

  ovix_Display::instance = nullptr;
  // With no display instance there is nothing for the factory to call.
  EXPECT_THROW(ovix_ObjectFactory::create(12), java_lang_IllegalStateException__ref);
}

TEST_F(DisplayTest, SettingsDirtyAndTheDefaultsOfTheApplicationSlots) {
  EXPECT_FALSE(display->settingsDirty);
  display->setSettingsDirty();
  EXPECT_TRUE(display->settingsDirty);
  // The base slots answer true for loadStep, and false for getSetting and onLoaded.
  EXPECT_TRUE(display->loadStep());
  EXPECT_FALSE(display->getSetting(-1));
  EXPECT_FALSE(display->onLoaded());
}

// ---- Virtual size ------------------------------------------------------------------

struct Fit {
  jint screenWidth, screenHeight, width, height;
};

TEST_F(DisplayTest, FitVirtualSizeKeepsTheAspectWithinTheBounds) {
  const Fit cases[] = {
      {2048, 1536, 1440, 1080},  // both candidates equally near: the width-led one
      {2436, 1125, 1440, 665},   // the height-led 2339 x 1080 is too wide
      {1334, 750, 1334, 750},    // already within the bounds
      {2436, 900, 2436, 900},    // neither fits: the higher one
      {1136, 640, 1136, 640},
      {960, 640, 960, 640},
      {2732, 2048, 1440, 1079},  // the height-led 1441 x 1080 is a pixel too wide
            {800, 600, 960, 720},      // width raised to the minimum
      {2000, 540, 2000, 540},    // neither fits (1440 x 389 is too low): the higher one
  };
  // For 2436 x 1125 the width-led candidate is 1440 wide and 1440 × 1125 / 2436 ≈ 665 high, inside
  // the bounds. The height-led one would need about 2339 columns for 1080 rows, past 1440.
  for (const Fit& c : cases) {
    setScreen(c.screenWidth, c.screenHeight);
    ovix_Display::fitVirtualSize(960, 540, 1440, 1080);
    EXPECT_EQ(ovix_Display::virtualWidth, c.width) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(ovix_Display::virtualHeight, c.height) << c.screenWidth << "x" << c.screenHeight;
  }
}

TEST_F(DisplayTest, FitVirtualWidthClampsTheWidthAndRaisesTheHeight) {
  const Fit cases[] = {
      {2048, 1536, 1560, 1170},
      {2436, 1125, 1560, 720},
      {2436, 900, 1624, 600},  // height raised to 600; 1624 is already even
      {1334, 750, 1334, 750},
      {900, 600, 960, 640},    // width raised to the minimum
      {1000, 625, 1000, 625},
      {1001, 600, 1002, 600},  // odd width made even
  };
  for (const Fit& c : cases) {
    setScreen(c.screenWidth, c.screenHeight);
    // For 2436 x 900, a width of 1560 gives 1560 × 900 / 2436 ≈ 576 rows, under 600. So the height
    // is raised to 600 and the width follows as 600 × 2436 / 900 = 1624.
    ovix_Display::fitVirtualWidth(960, 1560, 600);
    EXPECT_EQ(ovix_Display::virtualWidth, c.width) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(ovix_Display::virtualHeight, c.height) << c.screenWidth << "x" << c.screenHeight;
  }
}

TEST_F(DisplayTest, SetVirtualSizeSetsTouchFactorsDensityAndProjection) {
  const float savedDpi = ovix_System::renderDpi;
  ovix_System::renderDpi = 326.0f;
  setScreen(2048, 1536);
  ovix_Display::setVirtualSize(1024, 768);
  ovix_System::renderDpi = savedDpi;
  // The 1024 / 2048 scale in 16.16 fixed point is 32768. pixelsPerInch scales 326 dpi by the same
  // half, to 163.
  EXPECT_EQ(ovix_Display::touchScaleX, 32768);
  EXPECT_EQ(ovix_Display::touchScaleY, 32768);
  EXPECT_EQ(ovix_Display::pixelsPerInch, 163);
  // The projection recorded spans the virtual 1024 x 768 area.
  EXPECT_EQ(graphics.ortho, (std::vector<float>{0, 1024, 768, 0, -1, 1}));

  setScreen(0, 0);  // no render target yet: no factors, no division
  ovix_Display::setVirtualSize(960, 540);
  EXPECT_EQ(ovix_Display::touchScaleX, 0);
  EXPECT_EQ(ovix_Display::touchScaleY, 0);
  EXPECT_EQ(ovix_Display::pixelsPerInch, 0);
  // Both fits must also run with a zero screen size.
  ovix_Display::fitVirtualSize(960, 540, 1440, 1080);
  ovix_Display::fitVirtualWidth(960, 1560, 600);
}

TEST_F(DisplayTest, DefaultResizeAsksTheApplicationToChooseItsSizeAgain) {
  setScreen(2436, 1125);
  auto plain = make<ovix_Displayable>();
  plain->resize(2436, 1125);
  // resize on a plain Displayable calls the application's setupScreen. For 2436 x 1125 it lands on
  // the size that fitVirtualSize(960, 540, 1440, 1080) gives.
  EXPECT_EQ(take(), CallLog{"setupScreen"});
  EXPECT_EQ(ovix_Display::virtualWidth, 1440);
  EXPECT_EQ(ovix_Display::virtualHeight, 665);
}

// ---- Touch dispatch ----------------------------------------------------------------

struct Reduction {
  jint oldMask, newMask;
  Event event;
  jint slot;
};

TEST(DisplayTouchTest, TouchMasksReduceToOnePointer) {
  const Reduction cases[] = {
      {0b0, 0b1, Event::Pressed, 0},    {0b1, 0b1, Event::Dragged, 0},
      {0b1, 0b0, Event::Released, 0},   {0b0, 0b100, Event::Pressed, 2},
      {0b1, 0b11, Event::Dragged, 1},   // a second finger lands: the pointer jumps to it
      {0b11, 0b1, Event::Dragged, 0},   // it lifts: back to the first finger
      {0b11, 0b10, Event::Dragged, 1},  // the first lifts: on to the second
      {0b11, 0b0, Event::Released, 0},  // both lift together: one release, lowest slot
      {0b110, 0b0, Event::Released, 1}, {0b11, 0b11, Event::None, 0},
      {0b1, 0b10, Event::Dragged, 1},   // one finger replaced by another in one frame
      {0b0, 0b11, Event::Dragged, 0},   // two land together: a drag, not a press
      {0b111, 0b1, Event::Dragged, 0},  {0b111, 0b11, Event::None, 0},
      {0b11, 0b110, Event::None, 0},    {0b11, 0b111, Event::Dragged, 2},
      {0b0, 0b0, Event::None, 0},
      {INT32_MIN, INT32_MIN, Event::Dragged, 31},
  };
  // In these cases a press comes only from no finger to one, and a release only when every finger
  // lifts, at the lowest old slot. A frame left with one finger drags to it. INT32_MIN is bit 31
  // alone, so slot 31.
  for (const Reduction& c : cases) {
    const auto r = ovix_Display::reduceTouches(c.oldMask, c.newMask);
    EXPECT_EQ(r.event, c.event) << c.oldMask << " -> " << c.newMask;
    if (c.event != Event::None) {
      EXPECT_EQ(r.slot, c.slot) << c.oldMask << " -> " << c.newMask;
    }
  }
}

struct TouchFrames : DisplayTest {
  void SetUp() override {
    setScreen(2048, 1536);
    // A scale of 32768 halves each coordinate, so (32768 × 1001) >> 16 = 500 and 600 becomes 300.
    ovix_Display::setVirtualSize(1024, 768);  // half the render size
    a = screen("A");
    showFirst(a);
    // Drops the calls made while showing the first screen.
    take();
  }
  void touch(jint oldMask, jint newMask) { display->dispatchTouches(oldMask, newMask, xs, ys); }

  ovix_test::RecordingScreen__ref a;
  int__array__ref xs = newIntArray(16);
  int__array__ref ys = newIntArray(16);
};

TEST_F(TouchFrames, OneFingerPressedHeldStillAndLifted) {
  xs->data[0] = 1001;
  ys->data[0] = 600;
  touch(0, 1);
  touch(1, 1);
  touch(1, 1);
  touch(1, 0);  // the slot keeps its last position
  EXPECT_EQ(take(), (CallLog{"A.pressed 500,300", "A.dragged 500,300", "A.dragged 500,300",
                             "A.released 500,300"}));
}

TEST_F(TouchFrames, SecondFingerMovesThePointerAndBothLiftingReleaseOnce) {
  xs->data[0] = 100;
  ys->data[0] = 200;
  xs->data[3] = 1000;
  ys->data[3] = 800;
  // Slot 0 presses at 50,100 and slot 3 landing drags to 500,400. Both held give nothing, and slot
  // 3 lifting drags back to slot 0. Both lifting release once at the lowest slot, 0.
  touch(0, 0b1);
  touch(0b1, 0b1001);
  touch(0b1001, 0b1001);  // two fingers held: nothing
  touch(0b1001, 0b1);
  touch(0b1, 0b1001);
  touch(0b1001, 0);
  EXPECT_EQ(take(), (CallLog{"A.pressed 50,100", "A.dragged 500,400", "A.dragged 50,100",
                             "A.dragged 500,400", "A.released 50,100"}));
}

TEST_F(TouchFrames, ScreenThatHandlesTouchesGetsNoPointerCalls) {
  // A touches result with bit 0 set marks the frame as consumed, so no pointer call follows.
  a->touchResult = 1;
  a->logTouches = true;
  touch(0, 1);
  a->touchResult = 2;  // bit 0 clear: not consumed
  touch(1, 1);
  EXPECT_EQ(take(), (CallLog{"A.touches 0,1", "A.touches 1,1", "A.dragged 0,0"}));
}

TEST_F(TouchFrames, TouchesDuringAFadeChangeNothing) {
  // setCurrent starts a fade, and take drops its calls.
  display->setCurrent(screen("B"));
  take();
  touch(0, 1);
  touch(1, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchFrames, ProductsWrapIn32BitsAndMissingCoordinatesReadAsZero) {
  xs->data[0] = 70000;  // 32768 * 70000 wraps past 2^31
  ys->data[0] = -10;
  touch(0, 1);
  touch(1 << 20, 1 << 20);  // beyond the arrays
  display->dispatchTouches(0, 1, nullptr, nullptr);
  // 32768 × 70000 = 2293760000 exceeds 2^31 − 1 and wraps negative before the shift. -10 gives
  // (32768 × -10) >> 16 = -5. Slot 20 and the null arrays both read as 0,0.
  const jint wrappedX = static_cast<jint>(32768u * 70000u) >> 16;
  EXPECT_EQ(take(), (CallLog{"A.pressed " + std::to_string(wrappedX) + ",-5", "A.dragged 0,0",
                             "A.pressed 0,0"}));
}

}  // namespace
