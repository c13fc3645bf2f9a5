// Effects and the strike on a bare battle: an effect leaves the battle when its
// animation has played its range (a looping one stays) and comes back from the pool;
// the strike flashes, deals its damage on the update with counter 100 whatever the
// length of its animation, and always ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HandleTable.h"
#include "engine/graphics/GL.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/scene/CollisionGrid.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/ByteReader.h"
#include "tests/support/RendererFixture.h"

namespace {

using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;

constexpr jint kFiveFrames = 0;
constexpr jint kEndless = 1;

AnimationRecord animation(int frames, int loops) {
  AnimationRecord a;
  a.loopFirst = 0;
  a.loopLast = frames - 1;
  a.loopCount = loops;
  a.frameCount = frames;
  a.parts.push_back(AnimationPart{.sheetFrame = 0});
  return a;
}

class EffectTest : public ovix_test::RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    texture = ovix_GL::createTexture(16, 16, 4);
    ovix_test::installAnimationAtlas({{0, 0, 0, 8, 8}}, {{16, 16}}, texture);
    loadBank(animation(81, 1));
    battle = make<game_BattleScreen>();
    battle->entities = make<ovix_HandleTable>(game_BattleScreen::kEntityCapacity);
    battle->snapshot = newObjectArray(game_BattleScreen::kEntityCapacity);
    battle->collision = make<game_CollisionGrid>();
    game_BattleScreen::instance = battle;
  }
  void TearDown() override {
    battle->clearEntities();
    game_BattleScreen::clearLayers();
    game_BattleScreen::instance = nullptr;
    battle = nullptr;
    ovix_test::clearAnimationBank();
    texture = nullptr;
    RecordingRendererTest::TearDown();
  }

  // Animation 0 of five frames played once, 1 endless, and the strike's animation 32.
  static void loadBank(const AnimationRecord& strike) {
    ovix_bundle::AnimationBankContent bank;
    bank.animations.push_back(animation(5, 1));
    for (int a = 1; a < game_StrikeEffect::kAnimation; ++a) bank.animations.push_back(animation(4, 0));
    bank.animations.push_back(strike);
    ovix_test::loadAnimationBank(bank);
  }

  // The widgets of a draw layer, head first.
  static std::vector<game_Widget*> layer(jint n) {
    std::vector<game_Widget*> widgets;
    for (game_Widget* w = game_BattleScreen::layerHeads->data[n].get(); w; w = w->nextInLayer.get())
      widgets.push_back(w);
    return widgets;
  }

  ovix_Texture__ref texture;
  game_BattleScreen__ref battle;
};

TEST_F(EffectTest, AnEffectLeavesAfterItsFramesAndALoopingOneStays) {
  game_Effect__ref once = game_Effect::spawn(kFiveFrames, 100 << 16, 50 << 16, 3, 0);
  game_Effect__ref looping = game_Effect::spawn(kEndless, 0, 0, 6, 0);
  ASSERT_TRUE(once->isAdded());
  EXPECT_EQ(once->getSprite()->getTag(), 3);

  once->draw();
  looping->draw();
  EXPECT_EQ(layer(3), std::vector<game_Widget*>{once->getSprite().get()});
  EXPECT_EQ(layer(6), std::vector<game_Widget*>{looping->getSprite().get()});

  for (int n = 1; n <= 5; ++n) {
    once->update();
    looping->update();
    EXPECT_EQ(once->isAdded(), n < 5) << n;
  }
  for (int n = 0; n < 100; ++n) looping->update();
  EXPECT_TRUE(looping->isAdded());

  // The removed effect goes back to the pool and is handed out, set up afresh, again.
  Object* seen = once.get();
  once = nullptr;
  game_Effect__ref again = game_Effect::spawn(kFiveFrames, 0, 0, 2, 0);
  EXPECT_EQ(again.get(), seen);
  EXPECT_TRUE(again->isAdded());
  EXPECT_TRUE(again->getSprite()->isPlaying());
  EXPECT_EQ(again->getSprite()->getTag(), 2);
}

TEST_F(EffectTest, AnEffectReadsItsAnimationAndFollowsTheScreenSize) {
  auto effect = make<game_Effect>();
  effect->read(ovix_test::readerOver(ovix_test::Bytes{0x00, 0x01}));
  EXPECT_EQ(effect->getSprite()->getSpriteSet().get(), ovix_Animation::get(kEndless).get());

  effect->setup(kFiveFrames, 100 << 16, 60 << 16, 7, 0);
  effect->sizeChanged(1024, 600, 1280, 300);
  EXPECT_EQ(effect->getSprite()->x, 125 << 16);
  EXPECT_EQ(effect->getSprite()->y, 30 << 16);
  effect->sizeChanged(0, 0, 1280, 300);  // no old size: to the origin, no fault
  EXPECT_EQ(effect->getSprite()->x, 0);
  EXPECT_EQ(effect->getSprite()->y, 0);
}

TEST_F(EffectTest, TheStrikeFlashesAndDealsItsDamageOnCounterHundred) {
  auto strike = battle->strikeEffect;
  ASSERT_TRUE(strike);
  strike->launch(1, 400, 550, 0, 12);
  battle->addEntity(strike);  // the first update runs at once
  EXPECT_EQ(strike->counter, 1);
  EXPECT_EQ(strike->sprite->x, 400 << 16);

  const struct { jint counter; jint grey; } flashes[] = {
      {0, 0}, {10, 100}, {20, 200}, {45, 100}, {69, 4}, {70, 0}, {99, 0}};
  size_t next = 0;
  jint dealtAt = -1;
  jint removedAt = -1;
  for (jint n = 1; n < 300 && strike->isAdded(); ++n) {
    if (next < std::size(flashes) && flashes[next].counter == n - 1) {
      const jint g = flashes[next++].grey;
      EXPECT_EQ(strike->flashColour(), (g << 16) | (g << 8) | g) << n - 1;
    }
    game_BattleScreen::clearLayers();
    strike->draw();
    // The sprite is painted first, the flash over it, and neither while they show nothing.
    std::vector<game_Widget*> expected;
    if (n >= game_StrikeEffect::kSoundFrame) expected.push_back(strike->sprite.get());
    if (strike->flashColour() != 0) expected.push_back(strike->flash.get());
    EXPECT_EQ(layer(7), expected) << n;

    strike->update();
    if (strike->dealt && dealtAt < 0) dealtAt = n;
    if (!strike->isAdded()) removedAt = n;
  }
  EXPECT_EQ(next, std::size(flashes));
  EXPECT_EQ(dealtAt, 100);
  EXPECT_EQ(removedAt, 100);  // 81 frames from counter 20 end on counter 100
}

TEST_F(EffectTest, TheStrikeEndsWhateverTheLengthOfItsAnimation) {
  const struct { int frames, loops; jint removedAt; } cases[] = {
      {81, 1, 100},   // ends on the damage update
      {30, 1, 100},   // over by 49, yet the damage still comes
      {6, 0, 100},    // endless: played once through
      {200, 1, 219},  // outlives the damage
  };
  for (const auto& c : cases) {
    loadBank(animation(c.frames, c.loops));
    auto strike = make<game_StrikeEffect>();
    strike->launch(0, 10, 20, 20, 5);
    battle->addEntity(strike);
    jint dealtAt = -1;
    jint removedAt = -1;
    // Counter at the start of each update: -19 after the first one.
    for (jint n = -19; n < 400 && strike->isAdded(); ++n) {
      if (n < 0) {
        game_BattleScreen::clearLayers();
        strike->draw();
        EXPECT_TRUE(layer(7).empty()) << "delay frame " << n;
      }
      strike->update();
      if (strike->dealt && dealtAt < 0) dealtAt = n;
      if (!strike->isAdded()) removedAt = n;
    }
    EXPECT_EQ(dealtAt, 100) << c.frames;
    EXPECT_EQ(removedAt, c.removedAt) << c.frames;
  }
}

TEST(MatchSetup, ANewOneHoldsZeros) {
  auto setup = make<game_MatchSetup>();
  EXPECT_EQ(setup->seed, 0);
  EXPECT_EQ(setup->level, 0);
  EXPECT_EQ(setup->levelIndex, 0);
}

}  // namespace
