// The game helpers: the weighted pick on the battle's generator, the point test, and
// sound objects by object-table entry, with the four clicks played in turn through the
// recording OpenAL back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Sound.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/RecordingAL.h"
#include "tools/bundle/GameRecords.h"

namespace {

int__array__ref ints(std::vector<jint> v) {
  int__array__ref a = newIntArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) a->data[i] = v[i];
  return a;
}

TEST(UtilTest, WeightedPicksFollowTheRunningSum) {
  // {5, 0, 5}: draws 0-4 pick 0, draws 5-9 pick 2, index 1 never.
  const int__array__ref weights = ints({5, 0, 5});
  for (jlong seed = 0; seed < 200; ++seed) {
    game_BattleScreen::randomSeed = seed;
    const jint r = game_BattleScreen::random(9);
    game_BattleScreen::randomSeed = seed;
    EXPECT_EQ(game_Util::weightedRandomIndex(weights, 3, 10, -1), r < 5 ? 0 : 2) << seed;
  }
  // Total below 1: the fallback, and the generator untouched.
  game_BattleScreen::randomSeed = 77;
  EXPECT_EQ(game_Util::weightedRandomIndex(weights, 3, 0, 42), 42);
  EXPECT_EQ(game_Util::weightedRandomIndex(weights, 3, -5, -1), -1);
  EXPECT_EQ(game_BattleScreen::randomSeed, 77);
  // Count 1: index 0, after one draw.
  EXPECT_EQ(game_Util::weightedRandomIndex(ints({9}), 1, 3, -1), 0);
  game_BattleScreen::randomSeed = 77;
  game_BattleScreen::random(2);
  const jlong afterOneDraw = game_BattleScreen::randomSeed;
  game_BattleScreen::randomSeed = 77;
  game_Util::weightedRandomIndex(ints({9}), 1, 3, -1);
  EXPECT_EQ(game_BattleScreen::randomSeed, afterOneDraw);
  // A count beyond the weights reads none past them: the rest falls to the last index.
  for (jlong seed = 0; seed < 50; ++seed) {
    game_BattleScreen::randomSeed = seed;
    const jint i = game_Util::weightedRandomIndex(ints({1, 1}), 9, 1000, -1);
    EXPECT_TRUE(i == 0 || i == 1 || i == 8) << i;
    EXPECT_EQ(game_Util::weightedRandomIndex(nullptr, 4, 10, -1), 3);
  }
}

TEST(UtilTest, PointsOnTheLeftAndTopEdgesAreInside) {
  EXPECT_FALSE(game_Util::pointInRect(10, 10, 0, 0, 10, 10));
  EXPECT_TRUE(game_Util::pointInRect(9, 9, 0, 0, 10, 10));
  EXPECT_TRUE(game_Util::pointInRect(0, 0, 0, 0, 10, 10));
  EXPECT_FALSE(game_Util::pointInRect(-1, 5, 0, 0, 10, 10));
  EXPECT_FALSE(game_Util::pointInRect(5, 5, 0, 0, 0, 10));
}

// An object table whose entries 137-140 are sounds of four distinct tones, entry 141 a
// sound without a clip file, the rest empty weight tables.
struct UtilSoundTest : testing::Test {
  ovix_test::RecordingAL al;
  ovix_test::ScopedALBackend scoped{&al};
  ovix_test::TempDir dir;
  java_lang_String__array__ref savedNames = ovix_DataFile::names;
  ovix_Loadable__array__ref savedTable = ovix_Loadable::objectTable;
  jint savedFrame = ovix_Display::frameCount;

  void SetUp() override {
    ovix_Audio::init();
    auto names = newStringArray(5);
    for (jint i = 0; i < 4; ++i) {
      const std::string file = "click" + std::to_string(i) + ".ogg";
      names->data[i] =
          ovix_test::jpath(ovix_test::writeTone(dir, file, 1, 800, 22050, 400.0 + 300 * i));
    }
    names->data[4] = ovix_test::jpath(dir.file("missing.ogg"));
    ovix_DataFile::names = names;

    ovix_bundle::ObjectTableWriter t;
    for (int i = 0; i < 143; ++i) {
      const bool sound = i >= 137 && i <= 141;
      t.beginRecord(t.add(sound ? ovix_bundle::kSoundTypeId : ovix_bundle::kWeightTableTypeId));
      if (sound) {
        ovix_bundle::writeSound({.soundId = i - 137}, t.data());
      } else {
        ovix_bundle::writeWeightTable({}, t.data());
      }
    }
    ovix_Loadable::objectTable = ovix_test::readGameTable(t);
    ASSERT_TRUE(ovix_test::waitForLoader());
    ovix_Display::frameCount = 100;
    game_Util::clickCounter = 0;
  }
  void TearDown() override {
    ovix_Loadable::objectTable = savedTable;
    ovix_DataFile::names = savedNames;
    ovix_Display::frameCount = savedFrame;
    ovix_Audio::init();
  }

  // The OpenAL source that entry's sound was given.
  int64_t sourceOf(jint entry) {
    auto clip = ref_cast<ovix_Sound__ref>(game_Util::soundAt(entry)->clip);
    return clip->sourceIndex < 0 ? -1 : ovix_Audio::sources->data[clip->sourceIndex];
  }
  std::vector<int64_t> playedSources() const {
    std::vector<int64_t> out;
    for (const ovix_test::ALRecord& r : al.log()) {
      if (r.call == "alSourcePlay") out.push_back(r.i[0]);
    }
    return out;
  }
};

TEST_F(UtilSoundTest, ClicksPlayTheFourSoundsInTurn) {
  // One press a frame: the fifth click comes four frames after the first.
  for (int i = 0; i < 5; ++i, ++ovix_Display::frameCount) game_Util::playClick();
  EXPECT_EQ(game_Util::clickCounter, 5);
  const std::vector<int64_t> expected = {sourceOf(137), sourceOf(138), sourceOf(139), sourceOf(140),
                                         sourceOf(137)};
  EXPECT_EQ(playedSources(), expected);
  std::vector<jint> buffers;
  for (jint e = 137; e <= 140; ++e) {
    buffers.push_back(ref_cast<ovix_Sound__ref>(game_Util::soundAt(e)->clip)->getBuffer());
  }
  for (size_t i = 0; i < buffers.size(); ++i) {
    EXPECT_NE(buffers[i], 0);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(buffers[i], buffers[j]) << "four distinct clicks";
  }
}

TEST_F(UtilSoundTest, EntriesThatAreNoSoundPlayNothing) {
  for (jint entry : {-1, 0, 136, 141, 142, 143, 100000}) {
    SCOPED_TRACE(entry);
    game_Sound__ref played = game_Util::playSound(entry);
    EXPECT_EQ(played.get() != nullptr, entry == 141) << "only entry 141 is a sound";
    game_Util::stopSound(entry);
    game_Util::loopSound(entry);
  }
  EXPECT_TRUE(playedSources().empty()) << "entry 141's file is missing: it stays silent";

  game_Util::loopSound(138);
  EXPECT_TRUE(game_Util::soundAt(138)->clip->looping);
  ASSERT_TRUE(game_Util::playSound(138));
  game_Util::stopSound(138);
  EXPECT_EQ(game_Util::soundAt(138)->lastStartFrame, 0);
  // A random one of 139-140, drawn from the engine's generator.
  game_Sound__ref r = game_Util::playRandomSound(139, 2);
  EXPECT_TRUE(r.get() == game_Util::soundAt(139).get() || r.get() == game_Util::soundAt(140).get());

  ovix_Loadable::objectTable = nullptr;
  EXPECT_FALSE(game_Util::playSound(137));
  game_Util::playClick();
}

}  // namespace
