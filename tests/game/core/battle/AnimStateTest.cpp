// Avatar states: sets written by the bundle builder and refused when damaged, the
// sprite's walk through a state's own animations, the avatar's state changes (same and
// unknown keys change nothing), and the chooser's grid, taps and size changes over the
// demo battle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/Animation.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/AvatarStateScreen.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/battle/BattleFixture.h"
#include "tools/bundle/BattleData.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_bundle::AnimStateSetRecord;
namespace demo = ovix_bundlegen;

game_AnimStateSet__ref readSet(const AnimStateSetRecord& record) {
  // The scoped factory makes the reader build game objects. The record goes through the bundle
  // builder's own writer, so the test checks that writer and the reader against each other.
  ScopedGameFactory factory;
  return ref_cast<game_AnimStateSet__ref>(
      readOne(ovix_bundle::kAnimStateSetTypeId, [&](ovix_bundle::ObjectTableWriter& t) {
        ovix_bundle::writeAnimStateSet(record, t.data());
      }));
}

// n states with keys 0 .. n - 1, each showing one of the demo's faces.
AnimStateSetRecord statesOf(int n) {
  AnimStateSetRecord r;
  // Key k shows face kAnimAvatarCalm + k % 4: key 7 gets Calm + 3 and key 2 gets Calm + 2, which
  // the avatar tests below expect.
  for (int k = 0; k < n; ++k) r.states.push_back({k, {demo::kAnimAvatarCalm + k % 4}});
  return r;
}

TEST(AnimStateSetTest, ASetReadsBackAndDamagedOnesAreRefused) {
  // Keys 3, -2 and 3 are all kept, duplicate included, in record order; find then returns the
  // first state with the key.
  auto set = readSet({{{3, {14, 15}}, {-2, {16}}, {3, {17}}}});
  ASSERT_EQ(set->getStates()->length, 3);
  EXPECT_EQ(set->getStates()->data[1]->key, -2);
  EXPECT_EQ(set->getStates()->data[0]->animations->length, 2);
  EXPECT_EQ(set->find(3).get(), set->getStates()->data[0].get()) << "the first with the key";
  EXPECT_EQ(set->find(-2).get(), set->getStates()->data[1].get());
  // A key no state carries finds null.
  EXPECT_FALSE(set->find(4));

  ScopedGameFactory factory;
  const struct {
    const char* what;
    std::function<void(ovix_bundle::DataWriter&)> write;
  } damaged[] = {
      {"a negative count", [](ovix_bundle::DataWriter& d) { d.i16(-3); }},
      {"a state without animations",
       [](ovix_bundle::DataWriter& d) {
         // One state with key 7 and an empty list of animations.
         d.i16(1);
         d.i8(7);
         d.shortArray({});
       }},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    // Both damaged records must be refused with IllegalArgumentException, not read with a bad
    // count or a state that has nothing to show.
    EXPECT_THROW(readOne(ovix_bundle::kAnimStateSetTypeId,
                         [&](ovix_bundle::ObjectTableWriter& t) { c.write(t.data()); }),
                 java_lang_IllegalArgumentException__ref);
  }
}

class AvatarTest : public BattleTest {
 protected:
  // An avatar of the battle over a set of n states, in the battle or not.
  game_AnimStateBehaviour__ref avatar(int n, bool added) {
    auto a = make<game_AnimStateBehaviour>();
    a->setStates(readSet(statesOf(n)));
    // The battle is started before the avatar is added, so the added avatar joins a running
    // battle; one left out is never started.
    if (added) {
      startBattle(1);
      battle->addEntity(a);
    }
    return a;
  }
};

TEST_F(AvatarTest, SameAndUnknownKeysChangeNothing) {
  auto a = avatar(12, true);
  // Key 7 shows Calm + 3 (7 % 4 = 3), the animation compared below.
  a->setState(7);
  const ovix_Animation* first = a->sprite->animation.get();
  EXPECT_EQ(a->currentStateKey(), 7);
  EXPECT_EQ(first, ovix_Animation::get(demo::kAnimAvatarCalm + 3).get());
  for (int i = 0; i < 3; ++i) a->update();
  // Three updates advance the frame by three, so the state's animation has more than three frames.
  EXPECT_EQ(a->sprite->frame, 3);
  a->setState(7);  // the same key: nothing restarts
  EXPECT_EQ(a->sprite->frame, 3);
  for (jint key : {12, -1, 99}) {  // keys no state carries, as a peer may send
    a->setState(key);
    EXPECT_EQ(a->currentStateKey(), 7) << key;
    EXPECT_EQ(a->sprite->frame, 3) << key;
  }
  a->setState(2);  // a new state restarts from its first animation
  EXPECT_EQ(a->currentStateKey(), 2);
  EXPECT_EQ(a->sprite->frame, 0);
  EXPECT_EQ(a->sprite->animation.get(), ovix_Animation::get(demo::kAnimAvatarCalm + 2).get());
  // Outside the battle the state waits for start.
  auto waiting = avatar(4, false);
  waiting->setState(1);
  EXPECT_EQ(waiting->currentStateKey(), 1);
  // Before start the key is recorded, but the sprite has no animation yet.
  EXPECT_FALSE(waiting->sprite->animation);
  waiting->start();
  EXPECT_EQ(waiting->sprite->animation.get(), ovix_Animation::get(demo::kAnimAvatarCalm + 1).get());
  // Without a state set every key is unknown.
  auto bare = make<game_AnimStateBehaviour>();
  bare->setState(0);
  // With no state set, the key reads -1.
  EXPECT_EQ(bare->currentStateKey(), -1);
}

TEST_F(AvatarTest, AnAnimationThatEndsIsFollowedByOneOfTheStatesOwn) {
  auto a = make<game_AnimStateBehaviour>();
  // State 5 owns the happy and sad faces; state 6's calm face must never appear while state 5 is
  // current.
  a->setStates(readSet({{{5, {demo::kAnimAvatarHappy, demo::kAnimAvatarSad}}, {6, {demo::kAnimAvatarCalm}}}}));
  a->setState(5);
  a->start();
  // The fixed seed makes the choice of the next animation repeat from run to run.
  ovix_MathUtil::setSeed(4242);
  std::set<const ovix_Animation*> seen;
  for (int i = 0; i < 400; ++i) {
    a->update();
    seen.insert(a->sprite->animation.get());
    // The frame stays below frameCount on every update, including the one where an ended animation
    // is replaced.
    ASSERT_LT(a->sprite->frame, a->sprite->frameCount);
  }
  EXPECT_EQ(seen, (std::set<const ovix_Animation*>{
                      ovix_Animation::get(demo::kAnimAvatarHappy).get(),
                      ovix_Animation::get(demo::kAnimAvatarSad).get()}));
}

// Up to 25 states take 5 columns and 26 or more take 6, with rows rounded up: 12 states make 5 x
// 3, and 26 make 6 x 5. The grid is centred, so for 12 states left = (1024 - 480) / 2 = 272 and
// top = (600 - 288) / 2 = 156.
TEST_F(AvatarTest, TheChooserGridFitsTheStates) {
  const struct {
    int states, columns, rows;
  } cases[] = {{12, 5, 3}, {30, 6, 5}, {1, 5, 1}, {25, 5, 5}, {26, 6, 5}};
  auto screen = make<game_AvatarStateScreen>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.states);
    screen->setAvatar(avatar(c.states, false));
    EXPECT_EQ(screen->columns, c.columns);
    EXPECT_EQ(screen->rows, c.rows);
    EXPECT_EQ(screen->cellSize, demo::kAvatarFrameSize);
    EXPECT_EQ(screen->left, (1024 - 96 * c.columns) / 2);
    EXPECT_EQ(screen->top, (600 - 96 * c.rows) / 2);
  }
  EXPECT_TRUE(screen->isActive());
  // A size change centres the same grid again.
  startBattle(1);
  display->width = 1280;
  screen->resize(1280, 600);
  // The last grid is 6 columns wide, so left = (1280 - 576) / 2 = 352. The battle's screen width
  // already reads 1280 after the chooser's resize.
  EXPECT_EQ(screen->left, (1280 - 96 * 6) / 2);
  EXPECT_EQ(game_BattleScreen::screenWidth, 1280) << "the battle was laid out first";
}

TEST_F(AvatarTest, ATapPicksTheCellsStateAndAnEmptyCellClosesUnchanged) {
  auto a = avatar(12, true);  // 5 x 3: the last row holds states 10 and 11
  a->setState(7);
  auto screen = make<game_AvatarStateScreen>();
  screen->setAvatar(a);
  display->setCurrentRaw(screen);
  // The offsets +50 and +10 put the point inside a 96-pixel cell, away from its edges.
  const auto cell = [&](jint column, jint row) {
    return std::pair<jint, jint>{screen->left + 96 * column + 50, screen->top + 96 * row + 10};
  };
  // Taps left of or above the grid leave the chooser open, while taps right of it, below it or on
  // an empty cell close it with the key unchanged. cell(1, 2) is state 2 * 5 + 1 = 11.
  const struct {
    const char* what;
    std::pair<jint, jint> at;
    jint key;
    bool closes;
  } taps[] = {
      {"left of the grid", {screen->left - 1, screen->top + 5}, 7, false},
      {"above the grid", {screen->left + 5, screen->top - 1}, 7, false},
      {"an empty cell of the last row", cell(3, 2), 7, true},
      {"right of the grid", cell(5, 0), 7, true},
      {"below the grid", cell(0, 3), 7, true},
      {"state 11", cell(1, 2), 11, true},
      {"state 3", cell(3, 0), 3, true},
  };
  for (const auto& t : taps) {
    SCOPED_TRACE(t.what);
    // The chooser is made current before each tap, because a tap that closes it makes the battle
    // current.
    display->setCurrentRaw(screen);
    screen->pointerReleased(t.at.first, t.at.second);
    EXPECT_EQ(a->currentStateKey(), t.key);
    EXPECT_EQ(display->current.get(),
              t.closes ? static_cast<ovix_Displayable*>(battle.get()) : screen.get());
  }
}

TEST_F(AvatarTest, TheChooserRunsAndPaintsTheBattleUnderneath) {
  auto a = avatar(12, true);
  auto screen = make<game_AvatarStateScreen>();
  screen->setAvatar(a);
  // A logging object in the battle shows that the chooser's update and paint drive the battle's
  // update, draw and paint.
  auto object = make<LoggingObject>("b", &log);
  battle->addEntity(object);
  log.clear();
  draws->clear();
  screen->update();
  screen->paint();
  EXPECT_EQ(log, (CallLog{"b.update", "b.draw", "b.paint"}));
  const auto fills = draws->ofKind(DrawCall::kFill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(static_cast<uint32_t>(fills.back().colour), 0xA0000000u) << "the dim over the battle";
  // The last fill spans the whole 1024-pixel width of the display.
  EXPECT_EQ(fills.back().w, 1024.0f);
}

}  // namespace
}  // namespace ovix_test
