/*
 * Checks ovix_ScreenTransition, the fade screen a display puts in place while it switches from one
 * screen to another. The old screen fades out over ten frames and the new one fades in over ten,
 * with the show, hide, activate and deactivate calls and deferred disposals placed between them.
 * DisplayFixture supplies screens that record every call in one log, frame to run one update and
 * paint, and take to hand over and clear the log. Each test compares that log, the display's
 * current screen and the screens' flags with what a switch must leave.
 */
#include "engine/core/ScreenTransition.h"

#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "tests/support/ScreenRecorder.h"

namespace {

using ovix_test::CallLog;
using ovix_test::RecordingScreen__ref;

// A native-resource holder whose disposal shows when the deferred disposals ran.
OVIX_REF(LoggingHolder, java_lang_Object);
// dispose appends to the shared log, so the log shows where in the switch the queued disposals
// run.
struct LoggingHolder : java_lang_Object {
  using ref = LoggingHolder__ref;
  explicit LoggingHolder(CallLog* l) : log(l) {}
  void dispose() override { log->push_back("dispose"); }
  CallLog* log;
};

// These are the fill alphas per frame: rising towards 255 while the old screen fades out, and
// falling from 254 while the new one fades in.
const jint kFadeOutAlphas[] = {1, 26, 52, 77, 103, 128, 154, 179, 205, 230};
const jint kFadeInAlphas[] = {254, 229, 203, 178, 152, 127, 101, 76, 50, 25};

std::string fill(jint alpha) { return "fill " + std::to_string(alpha); }

struct ScreenTransitionTest : testing::Test, ovix_test::DisplayFixture {
  ovix_ScreenTransition* fade() { return display->transition.get(); }
};

TEST_F(ScreenTransitionTest, SwitchFadesOutOverTenFramesThenInOverTen) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  ovix_System::enqueueDisposal(make<LoggingHolder>(&log));
  // Clears the log of the first screen's start-up calls, so the expected log begins with the
  // switch.
  take();

  display->setCurrent(b);
  CallLog expected = {"A.hide"};
  // During the fade-out, A is painted under the fill each frame but never updated.
  for (jint alpha : kFadeOutAlphas) {
    frame();
    expected.insert(expected.end(), {"A.paint", fill(alpha)});
  }
  // The update that sees 241 ms ends the fade-out; the new screen is not updated in it.
  frame();
  expected.insert(expected.end(), {"A.deactivate", "dispose", "B.show", "B.activate", "B.paint",
                                   fill(kFadeInAlphas[0])});
  // The new screen is updated again only from the second fade-in frame.
  for (int i = 1; i < 10; ++i) {
    frame();
    expected.insert(expected.end(), {"B.update", "B.paint", fill(kFadeInAlphas[i])});
  }
  // The frame after the last fade-in fill tells B the transition is done and paints B without a
  // fill; normal frames follow.
  frame();
  expected.insert(expected.end(), {"B.transitionDone", "B.paint"});
  frame();
  expected.insert(expected.end(), {"B.update", "B.paint"});
  EXPECT_EQ(take(), expected);

  EXPECT_EQ(display->current, b);
  EXPECT_EQ(fade()->state, ovix_ScreenTransition::kIdle);
  EXPECT_EQ(b->flags, ovix_Displayable::kActive | ovix_Displayable::kSettled);
  EXPECT_EQ(a->flags, ovix_Displayable::kPaused);
}

TEST_F(ScreenTransitionTest, CurrentScreenAnswersTheTargetDuringTheFade) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  take();
  display->setCurrent(a);  // already current: nothing at all
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(display->current, a);

  display->setCurrent(b);
  // During the fade, display->current is the transition object itself, while getCurrentScreen
  // already reports the target.
  EXPECT_EQ(display->current, display->transition);
  EXPECT_EQ(display->getCurrentScreen(), b);
  // Ten fade-out frames, ten fade-in frames and the frame that ends the transition make 21.
  for (int i = 0; i < 21; ++i) frame();
  EXPECT_EQ(display->current, b);
  EXPECT_EQ(display->getCurrentScreen(), b);
}

TEST_F(ScreenTransitionTest, SecondSwitchWhileFadingOutOnlyReplacesTheTarget) {
  auto a = screen("A");
  auto b = screen("B");
  auto c = screen("C");
  showFirst(a);
  take();
  display->setCurrent(b);
  frame();
  display->setCurrent(c);  // same fade, new target
  for (int i = 0; i < 25; ++i) frame();
  // rfind(..., 0) == 0 tests for the prefix "B.", so this checks that no call ever reached B.
  for (const std::string& entry : take()) EXPECT_NE(entry.rfind("B.", 0), 0u) << entry;
  EXPECT_EQ(display->current, c);
  EXPECT_TRUE(c->isSettled());
  EXPECT_EQ(b->flags, ovix_Displayable::kPaused);
}

TEST_F(ScreenTransitionTest, SwitchWhileFadingInFadesOutFromTheCurrentDarkness) {
  auto a = screen("A");
  auto b = screen("B");
  auto c = screen("C");
  showFirst(a);
  display->setCurrent(b);
  for (int i = 0; i < 14; ++i) frame();  // the fade-out, and four fade-in frames
  take();

  // 97 ms into the fade-in: the fade-out resumes 143 ms in, at alpha 255 * 143 / 240.
  display->setCurrent(c);
  EXPECT_EQ(take(), CallLog{"B.hide"});
  // 255 * 143 / 240 is 151.9, which is truncated to 151.
  EXPECT_EQ(fade()->alpha, 151);
  EXPECT_TRUE(b->isActive());  // until its fade-out ends

  CallLog expected;
  for (jint alpha : {151, 177, 202, 228, 253}) {  // elapsed 143 to 239; B is frozen
    frame();
    expected.insert(expected.end(), {"B.paint", fill(alpha)});
  }
  frame();
  expected.insert(expected.end(), {"B.deactivate", "C.show", "C.activate", "C.paint", fill(254)});
  EXPECT_EQ(take(), expected);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(display->current, c);
  EXPECT_TRUE(c->isSettled());
  EXPECT_FALSE(b->isActive());
}

TEST_F(ScreenTransitionTest, SwitchingToTheScreenFadingInFadesItOutAndInAgain) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  display->setCurrent(b);
  for (int i = 0; i < 12; ++i) frame();
  take();

  // Setting the screen that is already fading in still starts a new switch: B is hidden, faded out
  // and deactivated, then shown and activated again.
  display->setCurrent(b);
  for (int i = 0; i < 30; ++i) frame();
  CallLog handlers;
  for (const std::string& entry : take()) {
    // Keeps only the handler calls, dropping paints, updates and fills.
    if (entry != "B.paint" && entry != "B.update" && entry.rfind("fill", 0) != 0) {
      handlers.push_back(entry);
    }
  }
  EXPECT_EQ(handlers, (CallLog{"B.hide", "B.deactivate", "B.show", "B.activate",
                               "B.transitionDone"}));
  EXPECT_EQ(display->current, b);
}

TEST_F(ScreenTransitionTest, BackDuringAFadeIsIgnored) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  display->showChild(b);
  EXPECT_EQ(b->parent, a);
  frame();
  take();

  display->keyUp(ovix_Displayable::kKeyBack);  // reaches the fade screen
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(display->getCurrentScreen(), b);

  for (int i = 0; i < 25; ++i) frame();
  take();
  display->keyUp(ovix_Displayable::kKeyBack);  // now B goes back to A
  EXPECT_EQ(take(), (CallLog{"B.keyReleased 2", "click", "B.hide"}));
  EXPECT_EQ(display->getCurrentScreen(), a);
  EXPECT_EQ(b->parent, a);  // back leaves the parent as it is
}

TEST_F(ScreenTransitionTest, ShowChildDuringAFadeRecordsTheTargetAsParent) {
  auto a = screen("A");
  auto b = screen("B");
  auto c = screen("C");
  showFirst(a);
  display->setCurrent(b);
  frame();
  display->showChild(c);
  // The parent is the switch's target B, not the transition screen that is current.
  EXPECT_EQ(c->parent, b);
  EXPECT_EQ(display->getCurrentScreen(), c);
}

TEST_F(ScreenTransitionTest, PauseAndResumeReachWhateverScreenIsCurrent) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  take();
  display->pause();
  display->pause();  // already paused: no second call
  display->resume();
  // pause reaches A as hide and resume reaches it as show.
  EXPECT_EQ(take(), (CallLog{"A.hide", "A.show"}));

  display->setCurrent(b);
  display->resume();
  EXPECT_FALSE(fade()->isPaused());
  display->pause();
  // Pausing during the fade pauses the transition and also marks the target B as paused.
  EXPECT_TRUE(fade()->isPaused());
  EXPECT_TRUE(b->isPaused());
}

TEST_F(ScreenTransitionTest, ResizeIsForwardedToThePaintedScreen) {
  auto a = screen("A");
  auto b = screen("B");
  showFirst(a);
  display->setCurrent(b);
  take();
  display->current->resize(800, 600);
  // Only A, the screen still painted during the fade-out, receives the resize.
  EXPECT_EQ(take(), CallLog{"A.resize 800,600"});
}

}  // namespace
