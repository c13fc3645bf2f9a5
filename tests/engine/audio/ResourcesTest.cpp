/*
 * Checks that ovix_Resources turns indexes into ovix_DataFile::names into clips. Index 0 becomes a
 * sound decoded on the loader, and index 1 becomes a looping music track. SetUp swaps the global
 * name table for one holding a written tone and a theme path, and TearDown waits for the loader
 * and puts the old table back. The recording OpenAL back end supplies the buffer ids the sound
 * test compares.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/Resources.h"

#include <gtest/gtest.h>

#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/core/DataFile.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/RecordingAL.h"

namespace {

using ovix_test::jpath;

struct ResourcesTest : testing::Test {
  ovix_test::RecordingAL al;
  ovix_test::ScopedALBackend scoped{&al};
  ovix_test::TempDir dir;
  java_lang_String__array__ref saved;

  void SetUp() override {
    ovix_Audio::init();
    // The global name table is swapped for the test's own, and TearDown puts the old one back.
    saved = ovix_DataFile::names;
    auto names = newStringArray(2);
    names->data[0] = jpath(ovix_test::writeTone(dir, "click.ogg", 1, 1000));
    // The music file is never written; the test checks only the name the track keeps.
    names->data[1] = jpath(dir.file("theme.ogg"));
    ovix_DataFile::names = names;
  }
  void TearDown() override {
    EXPECT_TRUE(ovix_test::waitForLoader());
    ovix_DataFile::names = saved;
  }
};

TEST_F(ResourcesTest, SameSoundIndexGivesIndependentSoundsEachDecoded) {
  ovix_AudioClip__ref a = ovix_Resources::loadSound(0);
  ovix_AudioClip__ref b = ovix_Resources::loadSound(0);
  ASSERT_TRUE(isInstanceOf<ovix_Sound>(a));
  ASSERT_TRUE(isInstanceOf<ovix_Sound>(b));
  // Each load makes a new sound, so the two share neither the object nor, once decoded, the
  // buffer.
  EXPECT_NE(a.get(), b.get());
  EXPECT_FALSE(a->looping);
  ASSERT_TRUE(ovix_test::waitForLoader());
  // Read through plain pointers: GCC 12 takes the atomic load through a temporary
  // counted reference for a write into nothing (-Wstringop-overflow) at -O2 and above.
  jint ba = static_cast<ovix_Sound*>(a.get())->getBuffer();
  jint bb = static_cast<ovix_Sound*>(b.get())->getBuffer();
  EXPECT_NE(ba, 0);
  EXPECT_NE(bb, 0);
  EXPECT_NE(ba, bb);
}

TEST_F(ResourcesTest, MusicIndexGivesALoopingTrack) {
  ovix_AudioClip__ref m = ovix_Resources::loadMusic(1);
  ASSERT_TRUE(isInstanceOf<ovix_Music>(m));
  // A track from loadMusic loops without setLooping being called.
  EXPECT_TRUE(m->looping);
  EXPECT_TRUE(ref_cast<ovix_Music__ref>(m)->fileName->equals(jpath(dir.file("theme.ogg"))));
}

}  // namespace
