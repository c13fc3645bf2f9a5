// The splash screen on a scripted wall clock: its veil, when it runs loading steps, the
// waits, the fit modes, and what it does when loading fails.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/Affine2f.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/UITheme.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TestDisplay.h"

namespace ovix_test {
namespace {

// Runs the splash screen against a scripted clock. g_now is the time in milliseconds that
// scriptedClock gives the runtime, so a test moves time only by assigning to it. recordFailure
// keeps each reported failure as text in g_failures. The fixture sets the clock to 1,000,000,
// installs both hooks, and shows a fresh splash on a test display with a draw recorder; TearDown
// removes the hooks before the objects are freed. frame() runs one frame and returns the veil's
// alpha, and countLog drains the display's call log, so each count covers only the calls made
// since the last drain.
jlong g_now = 0;
jlong scriptedClock() { return g_now; }
std::vector<std::string> g_failures;
// The reason is converted to a std::string so that tests can search it with find.
void recordFailure(const java_lang_String__ref& reason) {
  g_failures.push_back(javaStringToPlatformString(reason));
}

class SplashScreenTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    // The clock is set before the splash is made and shown, so its activation reads the scripted
    // time and not the real one.
    g_now = 1000000;
    java_lang_System::setClock(&scriptedClock);
    g_failures.clear();
    ovix_System::services().reportFailure.install(&recordFailure);
    display = std::make_unique<TestDisplay>();
    draw = std::make_unique<DrawRecorder>();
    splash = make<ovix_SplashScreen>();
    display->show(splash);  // activation: the first picture (none here: no name table)
    // Drains the calls logged by activation, so the first countLog of a test sees only that test's
    // frames.
    display->take();
  }
  void TearDown() override {
    // The hooks point at this file's functions; clearing them leaves later tests on the runtime's
    // defaults.
    ovix_System::services().reportFailure.install(nullptr);
    java_lang_System::setClock(nullptr);
    draw.reset();
    display.reset();
    RecordingRendererTest::TearDown();
  }
  // One frame; the veil's alpha, -1 without a veil.
  int frame() {
    draw->clear();
    display->frame();
    auto fills = draw->ofKind(DrawCall::kFill);
    if (fills.empty()) return -1;
    // Alpha is the top byte of the colour: 0x80FFFFFF >> 24 gives 128.
    return static_cast<int>(static_cast<uint32_t>(fills.back().colour) >> 24);
  }
  int countLog(const std::string& what) {
    CallLog log = display->take();
    return static_cast<int>(std::count(log.begin(), log.end(), what));
  }

  std::unique_ptr<TestDisplay> display;
  std::unique_ptr<DrawRecorder> draw;
  ovix_SplashScreen__ref splash;
};

TEST_F(SplashScreenTest, TheVeilThroughBlack) {
  EXPECT_EQ(frame(), -1);  // first frame
  g_now += 2001;
  std::vector<int> veil;
  // g_now is not advanced inside this loop, so the veil moves one step per frame, not per
  // millisecond.
  for (int i = 0; i < 24; ++i) veil.push_back(frame());
  // The rise is 255·k/10 truncated (k = 3 gives 76.5, so 76). The fall is 255 minus that (k = 1
  // gives 230). That is 21 frames of veil, then none.
  const std::vector<int> expected = {0,   25,  51,  76,  102, 127, 153, 178, 204, 229, 255, 230,
                                     204, 179, 153, 128, 102, 77,  51,  26,  0,   -1,  -1,  -1};
  EXPECT_EQ(veil, expected);
  EXPECT_EQ(splash->state, ovix_SplashScreen::kWaiting);
}

TEST_F(SplashScreenTest, StepsInTheFirstSecondAndWhileLoadingThenTheWaits) {
  int remaining = 30;  // slow loading: 30 steps
  // Returns true on the 30th call, which leaves remaining at exactly 0.
  display->application().loading = [&] { return --remaining <= 0; };
  frame();  // state 2 -> 3
  int steps = 0;
  for (int i = 0; i < 10; ++i) {  // the first second: one step a frame
    g_now += 100;
    frame();
  }
  steps = countLog("loadStep");
  EXPECT_EQ(steps, 9);  // at 100 .. 900 ms; the frame at 1000 ms runs none
  for (int i = 0; i < 10; ++i) {  // 1000 .. 2000 ms: none
    g_now += 100;
    frame();
  }
  EXPECT_EQ(countLog("loadStep"), 0);
  g_now += 1;  // 2001: the fade starts
  for (int i = 0; i < 11; ++i) frame();  // the fade out and in: no steps
  EXPECT_EQ(countLog("loadStep"), 0);
  // The clock did not move during the 11 fade-out frames, so this is the time the second picture
  // appears.
  const jlong secondPicture = g_now;
  for (int i = 0; i < 11; ++i) frame();  // the fade in
  ASSERT_EQ(splash->state, ovix_SplashScreen::kLoading);
  CallLog log = display->take();
  EXPECT_GT(std::count(log.begin(), log.end(), "loadStep"), 0);
  // Each frame adds 500 ms until the state leaves kLoading.
  while (splash->state == ovix_SplashScreen::kLoading) {
    g_now += 500;  // slow frames
    frame();
  }
  log = display->take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "onLoaded"), 1);
  // remaining reaching exactly 0 means loading was called 30 times and never again after it
  // reported done.
  EXPECT_EQ(remaining, 0);
  // The wait counts from the second picture, not from the end of loading.
  g_now = secondPicture + 3500;
  frame();
  EXPECT_EQ(countLog("createFirstScreen"), 0);
  // 3501 is the first millisecond past the 3500 ms wait.
  g_now = secondPicture + 3501;
  frame();
  frame();
  EXPECT_EQ(countLog("createFirstScreen"), 1);
  EXPECT_EQ(splash->state, ovix_SplashScreen::kIdle);
}

TEST_F(SplashScreenTest, LoadingDoneInTheFirstSecondLeavesOneLoadingFrame) {
  frame();
  g_now += 500;
  frame();
  // 500 + 1501 puts the clock 2001 ms after the first frame, the point at which the veil starts.
  g_now += 1501;
  for (int i = 0; i < 22; ++i) frame();
  EXPECT_EQ(splash->state, ovix_SplashScreen::kWaiting);
  CallLog log = display->take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "loadStep"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "onLoaded"), 1);
}

TEST_F(SplashScreenTest, TheThirtyTwoBitClockWraps) {
  g_now = 0xFFFFFF00LL;  // 256 ms before the low 32 bits wrap
  // Turning the splash off and on again restarts its timing at a time just below the 32-bit wrap.
  splash->setActive(false);
  splash->setActive(true);
  frame();
  g_now += 2000;
  frame();
  // By now the low 32 bits have wrapped, yet the splash is still on its first picture. One more
  // millisecond starts the fade, so elapsed time is counted correctly across the wrap.
  EXPECT_EQ(splash->state, ovix_SplashScreen::kFirstPicture);
  g_now += 1;
  frame();
  EXPECT_EQ(splash->state, ovix_SplashScreen::kFading);
}

TEST_F(SplashScreenTest, FitModes) {
  auto image = make<ovix_Image>();
  // The 100 x 50 region of a 128 x 64 texture. The fit uses the region's size: 960 / 100 = 9.6.
  image->set(0, 0, 100, 50, ovix_GL::createTexture(128, 64, 4));
  splash->picture = image;
  struct Case {
    jint mode;
    float sx, sy, tx, ty;
  };
  // The screen is 960 x 540.
  const Case cases[] = {{0, 1, 1, 430, 245},        {1, 9.6f, 10.8f, 0, 0},
                        {2, 10.8f, 10.8f, -60, 0},  {3, 1, 1, 0, 0},
                        {4, 3.2f, 3.2f, 320, 190},  {9, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    splash->fitMode = c.mode;
    splash->layoutImage();
    const ovix_Affine2f& t = *splash->transform.get();
    EXPECT_FLOAT_EQ(t.a, c.sx);
    EXPECT_FLOAT_EQ(t.d, c.sy);
    EXPECT_FLOAT_EQ(t.tx, c.tx);
    EXPECT_FLOAT_EQ(t.ty, c.ty);
  }
  // A new size: the application's set-up, then the picture fitted again.
  splash->fitMode = 0;
  // The translation is zeroed so that 430 after the resize shows the layout ran again.
  splash->transform->setTranslation(0, 0);
  display->take();
  splash->resize(1920, 1080);
  EXPECT_EQ(display->take(), CallLog{"setupScreen"});
  // (960−100)/2 again: after the resize the fit still sees a 960-wide screen.
  EXPECT_FLOAT_EQ(splash->transform->tx, 430);
}

TEST_F(SplashScreenTest, APictureIsDrawnOnlyWithALiveTexture) {
  auto image = make<ovix_Image>();
  image->set(0, 0, 10, 10, ovix_GL::createTexture(16, 16, 4));
  splash->picture = image;
  // mark and countSince limit the counts to the GL calls made by this paint.
  const size_t mark = gl.mark();
  splash->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 1u);
  splash->picture = make<ovix_Image>();  // no texture
  const size_t after = gl.mark();
  splash->paint();
  EXPECT_EQ(gl.countSince(after, GLCall::DrawArrays), 0u);
  EXPECT_EQ(gl.countSince(after, GLCall::Clear), 1u);  // the background still
}

TEST_F(SplashScreenTest, AFailedStepStopsTheSplashAndIsReported) {
  struct Case {
    const char* what;
    bool inStep;
  };
  // Each case gets its own newly shown splash, so the first case's failed state does not carry
  // over.
  for (const Case& c : {Case{"a loading step", true}, Case{"the first screen", false}}) {
    SCOPED_TRACE(c.what);
    g_failures.clear();
    auto s = make<ovix_SplashScreen>();
    display->show(s);
    display->application().loading = [&]() -> bool {
      if (c.inStep) throwNew<java_lang_IllegalArgumentException>(jstr(u"unknown type id 99"));
      return true;
    };
    display->application().firstScreen = [&] {
      if (!c.inStep) throwNew<java_lang_IllegalStateException>();
    };
    // 120 frames of 100 ms each, 12 seconds of scripted time.
    for (int i = 0; i < 120; ++i) {
      g_now += 100;
      display->frame();
    }
    EXPECT_EQ(s->state, ovix_SplashScreen::kFailed);
    // Only one report, although frames keep running after the failure.
    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_NE(g_failures[0].find(c.what), std::string::npos) << g_failures[0];
    if (c.inStep) {
      EXPECT_NE(g_failures[0].find("unknown type id 99"), std::string::npos);
    }
    CallLog log = display->take();
    if (c.inStep) {  // no step after the failed one
      EXPECT_EQ(std::count(log.begin(), log.end(), "loadStep"), 1);
    }
  }
  // Both lambdas capture the loop's c by reference, so they are cleared before any later frame
  // could call them.
  display->application().loading = nullptr;
  display->application().firstScreen = nullptr;
}

TEST_F(SplashScreenTest, APictureOutsideTheNameTableLeavesNoPictureAndLoadingGoesOn) {
  // Points the theme's second picture past the name table. It is reset to 0 at the end so other
  // tests are not affected.
  ovix_UITheme::splashSecondImage = 100000;
  splash->showImage(100000, 2, 0);
  EXPECT_FALSE(splash->picture);
  frame();
  g_now += 2001;
  // 2001 ms, then 30 frames: enough for the veil and the loading to reach kWaiting.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(splash->state, ovix_SplashScreen::kWaiting);
  ovix_UITheme::splashSecondImage = 0;
}

}  // namespace
}  // namespace ovix_test
