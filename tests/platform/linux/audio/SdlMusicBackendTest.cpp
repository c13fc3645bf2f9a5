// The SDL2_mixer music back end on SDL's dummy audio driver, which mixes in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/linux/audio/AudioBackends.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/bundle/OggVorbis.h"

namespace {

bool finishedWithin(MusicBackend& music, std::chrono::milliseconds limit) {
  return ovix_test::waitFor([&music] { return music.takeFinished(); }, limit);
}

struct SdlMusicBackendTest : testing::Test {
  // No sound card in tests: SDL's dummy driver, before the mixer opens.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  ovix_test::TempDir dir;
  MusicBackend& music = ovix_platform::sdlMusicBackend();
  std::string tone(const std::string& name, int frames) {
    auto samples = ovix_bundle::toneSamples(2, 22050, frames, 330.0, 0.5);
    dir.write(name, ovix_bundle::encodeOggVorbis(samples, 2, 22050));
    return dir.file(name);
  }
};

TEST_F(SdlMusicBackendTest, SinglePlayReportsItsEndOnceAndAStopIsNoEnd) {
  int32_t p = music.open(tone("short.ogg", 2205));  // 0.1 s
  ASSERT_GT(p, 0);
  music.setGain(0.5f);
  music.play(p, false);
  EXPECT_TRUE(finishedWithin(music, ovix_test::kHangGuard));
  EXPECT_FALSE(music.takeFinished()) << "reported once";

  music.play(p, false);
  music.stop(p);
  EXPECT_FALSE(finishedWithin(music, std::chrono::milliseconds(300)));
  music.release(p);
}

TEST_F(SdlMusicBackendTest, LoopNeverEndsAndBadFilesGiveNoPlayer) {
  int32_t p = music.open(tone("loop.ogg", 1102));  // 0.05 s, many turns in the wait
  ASSERT_GT(p, 0);
  music.play(p, true);
  EXPECT_FALSE(finishedWithin(music, std::chrono::milliseconds(400)));
  music.release(p);
  EXPECT_FALSE(music.takeFinished()) << "freeing the playing track is no end";

  dir.write("bad.ogg", std::string(64, 'q'));
  EXPECT_EQ(music.open(dir.file("bad.ogg")), 0);
  EXPECT_EQ(music.open(dir.file("missing.ogg")), 0);
  music.play(0, false);  // no player: nothing
  EXPECT_FALSE(music.takeFinished());
}

}  // namespace
