#include "platform/linux/GameView.h"
#include "platform/linux/AppDelegate.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AuxRecords.h"
#include "engine/core/ObjectList.h"
#include "engine/core/System.h"
#include "engine/net/HttpBackend.h"
#include "platform/linux/http/HttpConfig.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"

namespace ovix_platform {
namespace {

using ovix_test::PlatformHost;
using ovix_test::Rgba;

TEST(GameViewTest, StartupRunsItsStepsInOrderAndEndsWithOneFrameDrawn) {
  PlatformHost host;
  ASSERT_TRUE(host.launch());
  std::vector<std::string> steps;
  host.view().trace = [&](const char* s) { steps.emplace_back(s); };
  ASSERT_TRUE(host.layout());
  const std::vector<std::string> expected = {
      "auxReleaseHook", "classRegistry", "resourcesFolder", "documentsFolder", "settings",
      "publishDeviceFacts", "reachabilityReset", "featureBits", "dataFile",
      "makeCurrent", "createFramebuffer", "pixelStore", "audioInit", "gameCenterReset",
      "touchState", "landscapeOnly", "touchScale", "screenStatics", "startApplication",
      "applicationInit",
      // the resume's frame
      "frame.audio", "frame.makeCurrent", "frame.http", "frame.runPosted", "frame.update",
      "frame.paint", "frame.tick", "frame.present", "resume"};
  EXPECT_EQ(steps, expected);

  GameView& v = host.view();
  EXPECT_EQ(v.paused, 0);
  EXPECT_TRUE(v.animating());
  EXPECT_EQ(v.framesDrawn, 1);  // drawn before the first scheduled frame is due
  EXPECT_EQ(ovix_Display::frameCount > 0, true);
  EXPECT_EQ(v.orientation, 3);
  EXPECT_TRUE(ovix_System::getDeviceId());
  EXPECT_TRUE(ovix_System::hasFeature(1));  // 0x6B62 has bit 1

  // A second layout does nothing.
  steps.clear();
  const uint32_t framebuffer = v.viewFramebuffer;
  EXPECT_TRUE(v.layoutSubviews());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(v.viewFramebuffer, framebuffer);
}

// A save killed before its rename leaves its temporary file behind: the next start
// removes those of the game's own files before anything in the folder is read, except
// one that another run's save holds. Nothing else there is touched.
TEST(GameViewTest, StartupRemovesWhatKilledSavesLeftOfTheGamesFiles) {
  PlatformHost host;
  const std::string docs = host.config.documentsFolder;
  const std::vector<std::string> left = {".settings.a1B2c3", ".gamecenter.json.Q9w8E7", ".RMS0.zzzzzz",
                                         ".RMS4.a1B2c3"};
  const std::vector<std::string> kept = {".RMS4.n3w3r1", ".notes.a1B2c3", "notes"};
  for (const auto& names : {left, kept}) {
    for (const std::string& name : names) ovix_test::TempDir::writeFile(docs + "/" + name, std::vector<uint8_t>{7});
  }
  // Another run's save under way.
  const int held = open((docs + "/.RMS4.n3w3r1").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const bool booted = host.boot();
  close(held);
  ASSERT_TRUE(booted);
  for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(docs + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(docs + "/" + name)) << name;
}

TEST(GameViewTest, FramesRunAtThirtyPerSecondInTheirOrder) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  GameView& v = host.view();
  const jint time0 = ovix_Display::gameTime;
  host.frames(30);
  EXPECT_EQ(v.framesDrawn, 31);
  EXPECT_EQ(ovix_Display::gameTime - time0, 30 * 24);

  std::vector<std::string> steps;
  v.trace = [&](const char* s) { steps.emplace_back(s); };
  ovix_System::postAction([&] { steps.emplace_back("task"); });
  host.touch(1, 10, 10, 1);
  host.frames(1);
  const std::vector<std::string> expected = {
      "frame.audio", "frame.makeCurrent", "frame.http", "task", "frame.runPosted",
      "frame.touches", "frame.update", "frame.paint", "frame.tick", "frame.present"};
  EXPECT_EQ(steps, expected);

  // A finger held still is dispatched every frame; with none down and none just
  // released there is no dispatch.
  steps.clear();
  host.frames(1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "frame.touches"), 1);
  host.touch(1, 10, 10, 0);
  steps.clear();
  host.frames(2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "frame.touches"), 1);

  // Down and up between two frames: a press in the next frame, its release in the one
  // after, then nothing.
  host.touch(2, 30, 30, 1);
  host.touch(2, 30, 30, 0);
  steps.clear();
  host.frames(3);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "frame.touches"), 2);
  EXPECT_EQ(host.screen()->presses, 2);
}

TEST(GameViewTest, LateFramesAreDroppedNotCaughtUp) {
  FrameScheduler s;
  s.start(0);
  EXPECT_FALSE(s.due(FrameScheduler::kPeriod - 1));
  EXPECT_TRUE(s.due(10 * FrameScheduler::kPeriod));  // ten periods late: one frame
  EXPECT_FALSE(s.due(10 * FrameScheduler::kPeriod + 1));
  EXPECT_TRUE(s.due(11 * FrameScheduler::kPeriod));
  s.stop();
  EXPECT_FALSE(s.due(100 * FrameScheduler::kPeriod));
}

TEST(GameViewTest, PauseAndResumeAreIdempotent) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  GameView& v = host.view();
  ovix_PointerApp__ref app = host.app();
  EXPECT_EQ(app->resumes, 1);

  v.onResume();  // not paused: nothing
  EXPECT_EQ(app->resumes, 1);
  EXPECT_EQ(v.framesDrawn, 1);

  v.onPause();
  v.onPause();
  EXPECT_EQ(app->pauses, 1);
  EXPECT_FALSE(v.animating());
  host.frames(5);
  EXPECT_EQ(v.framesDrawn, 1);  // no frames while paused

  v.onResume();
  EXPECT_EQ(app->resumes, 2);
  EXPECT_EQ(v.framesDrawn, 2);  // one frame at once
  host.frames(1);
  EXPECT_EQ(v.framesDrawn, 3);
}

int g_probes = 0;
bool countingProbe(uint32_t) {
  ++g_probes;
  return true;
}

// The program's HTTP back end keeps its reachability answer until a pause.
TEST(GameViewTest, APauseMakesTheNextReachabilityQuestionProbeAgain) {
  const ovix_platform::HttpConfig saved = ovix_platform::httpConfig();
  ovix_platform::httpConfig().probe = &countingProbe;
  g_probes = 0;
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  EXPECT_TRUE(nativeIsNetworkReachable());
  EXPECT_TRUE(nativeIsNetworkReachable());
  EXPECT_EQ(g_probes, 1);
  host.view().onPause();
  host.view().onResume();
  EXPECT_TRUE(nativeIsNetworkReachable());
  EXPECT_EQ(g_probes, 2);
  ovix_platform::httpConfig() = saved;
}

TEST(GameViewTest, TouchDrawsTheRectangleWhereThePointerIs) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  const ScreenFacts& f = GameView::facts;
  host.touch(1, 100, 60, 1);
  host.frames(2);
  const int x = static_cast<int>(100 * f.contentScale + 0.5f);
  const int y = static_cast<int>(60 * f.contentScale + 0.5f);
  EXPECT_EQ(host.screen()->x, x);
  EXPECT_EQ(host.screen()->y, y);
  EXPECT_TRUE(ovix_test::near(host.pixel(x, y), Rgba{0x20, 0xE0, 0x60, 0xFF}, 1))
      << ovix_test::toString(host.pixel(x, y));
  EXPECT_TRUE(ovix_test::near(host.pixel(x - 30, y), Rgba{0x20, 0x30, 0x40, 0xFF}, 1));
  EXPECT_TRUE(ovix_test::near(host.pixel(1, 1), Rgba{0x20, 0x30, 0x40, 0xFF}, 1));

  // Focus lost: every finger is released at the next frame; the rectangle stays.
  host.view().cancelTouches();
  host.frames(1);
  EXPECT_EQ(host.screen()->releases, 1);
  EXPECT_TRUE(ovix_test::near(host.pixel(x, y), Rgba{0xFF, 0xC0, 0x20, 0xFF}, 1));
}

// Headless, a frame may skip its picture (Mesa rasterises in software): it still runs and
// draws through GL, the framebuffer keeps the last picture, and a read refuses that.
TEST(GameViewTest, AHeadlessFrameWithoutItsPictureRunsButLeavesNoPictureToRead) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  const float scale = GameView::facts.contentScale;
  const int x = static_cast<int>(100 * scale + 0.5f);
  const int moved = static_cast<int>(200 * scale + 0.5f);
  const int y = static_cast<int>(60 * scale + 0.5f);
  const Rgba pressed{0x20, 0xE0, 0x60, 0xFF};
  const Rgba background{0x20, 0x30, 0x40, 0xFF};
  host.touch(1, 100, 60, 1);
  host.frames(1);
  EXPECT_TRUE(ovix_test::near(host.pixel(x, y), pressed, 1));

  std::vector<std::string> steps;
  host.view().trace = [&](const char* s) { steps.emplace_back(s); };
  host.touch(1, 200, 60, 1);
  host.framesWithoutPictures(1);
  host.view().trace = nullptr;
  EXPECT_NE(std::find(steps.begin(), steps.end(), std::string("frame.paint")), steps.end());
  EXPECT_EQ(host.screen()->x, moved);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(host.view().readPixels(rgba, w, h));

  host.frames(1);
  EXPECT_TRUE(ovix_test::near(host.pixel(moved, y), pressed, 1)) << ovix_test::toString(host.pixel(moved, y));
  EXPECT_TRUE(ovix_test::near(host.pixel(x, y), background, 1)) << ovix_test::toString(host.pixel(x, y));
}

TEST(GameViewTest, AQuickTapIsAPressThenOneFrameLaterARelease) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  host.touch(1, 100, 60, 1);
  host.touch(1, 100, 60, 0);  // a touchpad tap: both inside one frame
  host.frames(1);
  EXPECT_EQ(host.screen()->presses, 1);
  EXPECT_EQ(host.screen()->releases, 0);
  EXPECT_TRUE(host.screen()->down);
  host.frames(1);
  EXPECT_EQ(host.screen()->presses, 1);
  EXPECT_EQ(host.screen()->releases, 1);
  EXPECT_FALSE(host.screen()->down);
}

TEST(GameViewTest, AfterDestroyAnAuxRecordIsLetGoUndisposed) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  host.delegate().applicationWillTerminate();
  EXPECT_EQ(host.view().viewFramebuffer, 0u);
  // What the view's end let go was disposed in its own context, before it went.
  ASSERT_TRUE(ovix_System::disposals);
  EXPECT_TRUE(ovix_System::disposals->isEmpty());

  java_lang_Object__ref record = make<java_lang_Object>();
  {
    java_lang_Object__ref owner = make<java_lang_Object>();
    nativeSetAuxRecord(owner.get(), record.get());
  }
  // The dying owner's count on the record goes with it; nothing waits for a disposal run
  // that would come in another context.
  EXPECT_EQ(record.get()->refCount, 1u);
  EXPECT_TRUE(ovix_System::disposals->isEmpty());
}

}  // namespace
}  // namespace ovix_platform

namespace ovix_platform {
namespace {

TEST(GameViewTest, StartupStopsWithAReasonWhenTheFramebufferCannotBeMade) {
  ovix_test::PlatformHost host;
  // Wider than any renderbuffer GL can allocate: the framebuffer is incomplete.
  host.config.windowWidth = 40000;
  host.config.windowHeight = 100;
  ASSERT_TRUE(host.launch());
  EXPECT_FALSE(host.view().layoutSubviews());
  EXPECT_EQ(host.view().failure, "failed to make framebuffer");
  EXPECT_FALSE(ovix_System::getApplication());  // nothing drew into nothing
}

TEST(GameViewTest, UnknownSurfaceFailsTheLaunch) {
  PlatformConfig config;
  config.surface = "no-such-surface";
  AppDelegate delegate(config);
  EXPECT_FALSE(delegate.didFinishLaunching());
  EXPECT_NE(delegate.failure.find("no-such-surface"), std::string::npos);
}

}  // namespace
}  // namespace ovix_platform

namespace ovix_platform {
namespace {

TEST(GameViewTest, HomeIndicatorHidesUntilShown) {
  ovix_test::PlatformHost host;
  ASSERT_TRUE(host.launch());
  GameViewController* root = rootViewController();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->prefersHomeIndicatorAutoHidden());
  EXPECT_EQ(root->supportedInterfaceOrientations(), 24);
  EXPECT_TRUE(root->shouldAutorotateToInterfaceOrientation(4));
  EXPECT_FALSE(root->shouldAutorotateToInterfaceOrientation(1));
  nativeShowHomeIndicator();
  EXPECT_FALSE(root->prefersHomeIndicatorAutoHidden());
}

}  // namespace
}  // namespace ovix_platform
