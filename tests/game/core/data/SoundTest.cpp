// The game's sound objects: a start within four frames of the last is dropped, a stop
// forgets the last start, and a sound without a clip plays nothing.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Display.h"
#include "game/core/data/Sound.h"

namespace {

// Counts the starts and stops the sound object asks of its clip.
struct CountingClip : ovix_AudioClip {
  void play() override { ++plays; }
  void stop() override { ++stops; }
  int plays = 0;
  int stops = 0;
};

struct SoundTest : testing::Test {
  void SetUp() override {
    clip = new CountingClip;
    held = ovix_AudioClip__ref::adopt(clip);
    sound = make<game_Sound>();
    sound->clip = held;
  }
  void TearDown() override { ovix_Display::frameCount = savedFrame; }

  // Plays the sound at each frame; the number of clip starts.
  int playAt(std::initializer_list<jint> frames) {
    const int before = clip->plays;
    for (jint f : frames) {
      ovix_Display::frameCount = f;
      sound->play();
    }
    return clip->plays - before;
  }

  jint savedFrame = ovix_Display::frameCount;
  CountingClip* clip = nullptr;
  ovix_AudioClip__ref held;
  game_Sound__ref sound;
};

TEST_F(SoundTest, AStartWithinFourFramesIsDropped) {
  const struct {
    std::initializer_list<jint> frames;
    int starts;
  } cases[] = {
      {{10, 10}, 1},  {{10, 13}, 1},     {{10, 14}, 2}, {{100, 97}, 1},
      {{100, 96}, 2}, {{10, 13, 16}, 2},  // each dropped start keeps the first one's frame
      {{2}, 0},                           // a new sound counts frame 0 as its last start
  };
  for (const auto& c : cases) {
    sound->lastStartFrame = 0;
    EXPECT_EQ(playAt(c.frames), c.starts)
        << *c.frames.begin() << " then " << c.frames.size() - 1 << " more";
  }
}

TEST_F(SoundTest, StopForgetsTheLastStart) {
  EXPECT_EQ(playAt({50}), 1);
  sound->stop();
  EXPECT_EQ(clip->stops, 1);
  EXPECT_EQ(sound->lastStartFrame, 0);
  EXPECT_EQ(playAt({51}), 1) << "restarts at once after a stop";
  sound->stop();
  EXPECT_EQ(playAt({3}), 0) << "unless the frame counter is still below 4";

  sound->setLooping(true);
  EXPECT_TRUE(clip->looping);
  sound->clip = nullptr;
  EXPECT_EQ(playAt({500}), 0);
  sound->stop();
  sound->setLooping(false);
}

}  // namespace
