// What can be heard: the sound system on OpenAL Soft's loopback device, rendered as the
// frame loop renders it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/ALBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNatives.h"
#include "engine/audio/Sound.h"
#include "platform/linux/audio/AudioBackends.h"
#include "platform/linux/audio/AudioDevice.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using ovix_test::jpath;
using ovix_test::loadedSound;
using ovix_test::TempDir;
using ovix_test::waitForLoader;
using ovix_test::writeTone;

struct Levels {
  double left = 0, right = 0;
};

Levels levels(const std::vector<int16_t>& stereo) {
  Levels l;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    l.left += std::abs(stereo[i]);
    l.right += std::abs(stereo[i + 1]);
  }
  return l;
}

struct AudioLoopbackTest : testing::Test {
  TempDir dir;
  void SetUp() override {
    ASSERT_TRUE(audioInit(true));
    ASSERT_TRUE(ovix_platform::audioDeviceIsLoopback());
    // The device outlives a test: render away the fade of whatever an earlier one stopped.
    ovix_platform::audioDeviceRender(8192);
  }
  void TearDown() override { EXPECT_TRUE(waitForLoader()); }
};

TEST_F(AudioLoopbackTest, PanIsHeardOnItsSide) {
  auto s = loadedSound(writeTone(dir, "tone.ogg", 1, 22050));
  ASSERT_NE(s->getBuffer(), 0);
  s->play(-100);
  Levels left = levels(ovix_platform::audioDeviceRender(2048));
  s->play(100);
  Levels right = levels(ovix_platform::audioDeviceRender(2048));
  s->stop();
  EXPECT_GT(left.left, 1000.0 * 2048 / 4) << "audible";
  EXPECT_GT(left.left, 4 * left.right);
  EXPECT_GT(right.right, 4 * right.left);
}

TEST_F(AudioLoopbackTest, OneShotStopsAndGivesItsSourceBackAfterItsLength) {
  // 0.1 s of sound: 4410 frames of the device, three frames of the loop (1470 each).
  auto s = loadedSound(writeTone(dir, "short.ogg", 1, 2205));
  s->play();
  ASSERT_EQ(s->sourceIndex, 0);
  audioFrame();
  audioFrame();
  EXPECT_EQ(s->sourceIndex, 0) << "still playing after two frames";
  int frames = 2;
  while (s->sourceIndex != -1 && frames < 10) {
    audioFrame();
    ++frames;
  }
  EXPECT_EQ(s->sourceIndex, -1);
  EXPECT_LE(frames, 4);
  EXPECT_EQ(ovix_Audio::busyMask, 0);
}

TEST_F(AudioLoopbackTest, PlayBeforeLoadingIsSilentAndHeardAfter) {
  ovix_test::HeldAL gated(ovix_platform::openALBackend());
  gated.gateOpen = false;
  ALBackend* previous = setALBackend(&gated);
  auto s = make<ovix_Sound>(jpath(writeTone(dir, "late.ogg", 1, 22050)));
  s->play();
  Levels before = levels(ovix_platform::audioDeviceRender(1024));
  gated.gateOpen = true;
  ASSERT_TRUE(waitForLoader());
  setALBackend(previous);
  s->play();
  Levels after = levels(ovix_platform::audioDeviceRender(1024));
  s->stop();
  // OpenAL Soft dithers its 16-bit output, so silence is a level of about one unit.
  EXPECT_LT(before.left + before.right, 4.0 * 1024);
  EXPECT_GT(after.left + after.right, 1000.0 * 1024);
}

TEST_F(AudioLoopbackTest, SuspendedDeviceIsNotRendered) {
  auto s = loadedSound(writeTone(dir, "tone.ogg", 1, 22050));
  s->play();
  audioSuspend();
  EXPECT_TRUE(ovix_platform::audioDeviceRender(512).empty());
  audioResume();
  EXPECT_GT(levels(ovix_platform::audioDeviceRender(512)).left, 1000.0 * 512 / 4);
  s->stop();
}

}  // namespace
