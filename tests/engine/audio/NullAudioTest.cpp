// The product's null audio back ends (OpenAL, the device, music and Ogg decoding): the
// sound system starts, sounds go through the loader without samples and play silently,
// and a track played once ends at the next frame.
#include <gtest/gtest.h>

#include "engine/audio/ALBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDeviceBackend.h"
#include "engine/audio/AudioNatives.h"
#include "engine/audio/Music.h"
#include "engine/audio/MusicBackend.h"
#include "engine/audio/OggBackend.h"
#include "engine/audio/Sound.h"
#include "engine/core/System.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/NullSeams.h"
#include "tests/support/ScopedBackend.h"

namespace {

using ovix_test::ScopedBackend;

// The ScopedBackend members are declared after the back ends they point at, so they are built
// after those back ends and destroyed before them.
struct NullAudioTest : testing::Test {
  NullALBackend al;
  NullAudioDeviceBackend device;
  NullMusicBackend music;
  NullOggBackend ogg;
  ScopedBackend<ALBackend, &setALBackend> scopedAL{&al};
  ScopedBackend<AudioDeviceBackend, &setAudioDeviceBackend> scopedDevice{&device};
  ScopedBackend<MusicBackend, &setMusicBackend> scopedMusic{&music};
  ScopedBackend<OggBackend, &setOggBackend> scopedOgg{&ogg};
  ovix_test::TempDir dir;

  // audioInit runs with all four null back ends already installed.
  void SetUp() override { ASSERT_TRUE(audioInit(true)); }
  void TearDown() override {
    nativeMusicClear();
    ovix_System::runPosted();
  }
  void frame() {
    audioFrame();
    ovix_System::runPosted();
  }
};

TEST_F(NullAudioTest, SoundsLoadWithoutSamplesAndPlaySilently) {
  // The file is a real tone, but the null Ogg back end decodes nothing from it, so the buffer
  // stays 0.
  const std::string path = ovix_test::writeTone(dir, "tone.ogg", 1, 2205);
  ovix_Sound__ref sound = ovix_test::loadedSound(path);
  EXPECT_EQ(sound->getBuffer(), 0);  // nothing decodes
  sound->play();
  frame();
  // A sound without a buffer takes no source.
  EXPECT_EQ(ovix_Audio::busyMask, 0);
  // The null OpenAL back end still hands out a nonzero name for each of the kSources sources.
  for (jint i = 0; i < ovix_Audio::kSources; ++i) EXPECT_NE(ovix_Audio::sources->data[i], 0);
}

TEST_F(NullAudioTest, ATrackPlayedOnceEndsAtTheNextFrameAndALoopNever) {
  auto once = make<ovix_Music>(ovix_test::jpath(ovix_test::writeTone(dir, "once.ogg", 2, 100)));
  auto counter = make<ovix_test::EndCounter>();
  once->addListener(counter);
  // The null music back end hands out a nonzero player, so the track goes through the same play
  // path as with a real back end.
  ASSERT_NE(once->player, 0);
  once->play();
  frame();
  // One frame is enough for the null player to report the track's end.
  EXPECT_EQ(counter->ends, 1);
  EXPECT_FALSE(currentMusic());

  auto loop = make<ovix_Music>(ovix_test::jpath(ovix_test::writeTone(dir, "loop.ogg", 2, 100)));
  loop->addListener(counter);
  loop->setLooping(true);
  loop->play();
  for (int i = 0; i < 3; ++i) frame();
  // Over three frames the loop adds no event, so the count stays at the one from the earlier
  // track.
  EXPECT_EQ(counter->ends, 1);
  EXPECT_EQ(currentMusic().get(), loop.get());
}

// With its slot emptied, each audio seam answers with its null back end.
TEST(NullAudioSeamsTest, EachSeamAnswersWithItsNullBackEndWhenNothingIsInstalled) {
  // Each case empties one seam and passes only if the accessor then returns the null type and
  // answers as checked: a nonzero buffer, no other audio, or no stream for a missing file.
  ovix_test::expectNullAnswers({
      {"OpenAL",
       [] {
         ScopedBackend<ALBackend, &setALBackend> empty(nullptr);
         return dynamic_cast<NullALBackend*>(&alBackend()) && alBackend().genBuffer() != 0;
       }},
      {"audio device",
       [] {
         ScopedBackend<AudioDeviceBackend, &setAudioDeviceBackend> empty(nullptr);
         return dynamic_cast<NullAudioDeviceBackend*>(&audioDeviceBackend()) &&
                !audioDeviceBackend().otherAudioPlaying();
       }},
      {"music",
       [] {
         ScopedBackend<MusicBackend, &setMusicBackend> empty(nullptr);
         return dynamic_cast<NullMusicBackend*>(&musicBackend()) != nullptr;
       }},
      {"Ogg decoding",
       [] {
         ScopedBackend<OggBackend, &setOggBackend> empty(nullptr);
         return dynamic_cast<NullOggBackend*>(&oggBackend()) &&
                !oggBackend().open("missing.ogg");
       }},
  });
}

}  // namespace
