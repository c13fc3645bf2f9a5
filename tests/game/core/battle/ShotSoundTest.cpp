// A looping shot sound on OpenAL Soft's loopback device: two missiles of a kind whose
// shot sounds the battle sets looping keep it audible while either flies, and it falls
// silent once the last of them has arrived.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioNatives.h"
#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "game/core/battle/Projectile.h"
#include "game/core/data/Sound.h"
#include "platform/linux/audio/AudioDevice.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/core/battle/UnitFixture.h"

namespace ovix_test {
namespace {

double level(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += std::abs(s);
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

class ShotSoundTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    ASSERT_TRUE(audioInit(true));
    ASSERT_TRUE(ovix_platform::audioDeviceIsLoopback());
    // Only the test's sound may be heard: the demo's own are loaded or not depending on
    // whether an earlier test left the sound loader running.
    const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
    for (jint i = 0; i < table->length; ++i) {
      if (isInstanceOf<game_Sound>(table->data[i])) {
        ref_cast<game_Sound__ref>(table->data[i])->clip = nullptr;
      }
    }
    // The device outlives a test: render away whatever an earlier one left sounding.
    ovix_platform::audioDeviceRender(8192);
  }
  void TearDown() override {
    if (sound) sound->stop();
    EXPECT_TRUE(waitForLoader());
    UnitTest::TearDown();
  }

  // What the device plays over the next stretch, after the fade of a change.
  static double heard() {
    ovix_platform::audioDeviceRender(1024);
    return level(ovix_platform::audioDeviceRender(2048));
  }

  // A shot of kind 3 (the battle's looping sounds 151-152), started after `delay`.
  game_Projectile__ref fire(const game_Unit__ref& shooter, const game_Unit__ref& target,
                            jint delay) {
    auto shot = ref_cast<game_Projectile__ref>(shooter->weapon->clone());
    shot->apply(3, 0, shooter, target, 1, delay);
    battle->addEntity(shot);
    return shot;
  }

  TempDir dir;
  game_Sound__ref sound;
};

TEST_F(ShotSoundTest, ALoopingShotSoundStopsWhenItsLastMissileArrives) {
  sound = make<game_Sound>();
  sound->clip = loadedSound(writeTone(dir, "shot.ogg", 1, 11025));
  ASSERT_NE(ref_cast<ovix_Sound__ref>(sound->clip)->getBuffer(), 0);
  // Both of the kind's sounds, so that the random pick does not matter.
  ovix_Loadable::objectTable->data[151] = sound;
  ovix_Loadable::objectTable->data[152] = sound;
  battle->setupBattle();  // sets the battle's sounds looping, as every battle does
  ASSERT_TRUE(sound->clip->looping);

  game_Unit__ref shooter = summon(83, 0);
  ASSERT_TRUE(shooter->weapon->isMoving());
  game_Unit__ref target = summon(90, 1);
  game_Projectile__ref first = fire(shooter, target, 0);
  game_Projectile__ref second = fire(shooter, target, 12);
  ASSERT_GT(first->flightFrames, 12) << "the second starts while the first flies";

  const auto frame = [&] {
    nextSoundFrame();
    frames(1);
  };
  frame();
  EXPECT_GT(heard(), 500.0) << "the first missile's sound";
  int n = 0;
  while (first->isAdded() && n++ < 200) frame();
  ASSERT_FALSE(first->isAdded());
  ASSERT_TRUE(second->isAdded());
  // Past the tone's own length: it loops on while the second missile flies.
  ovix_platform::audioDeviceRender(48000);
  EXPECT_GT(heard(), 500.0) << "the second missile still flies";
  n = 0;
  while (second->isAdded() && n++ < 200) frame();
  ASSERT_FALSE(second->isAdded());
  EXPECT_LT(heard(), 20.0) << "silent once the last missile has arrived";
}

}  // namespace
}  // namespace ovix_test
