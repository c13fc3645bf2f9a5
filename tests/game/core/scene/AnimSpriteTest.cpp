// The animated sprite: its playback counters tick after tick, the pooled copy, and what
// it draws (the bank's frame while visible, nothing without an animation).
#include "game/core/scene/AnimSprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/core/SceneFixture.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_test {
namespace {

class AnimSpriteTest : public SceneTest {};

// Each case sets up a sprite, then checks frame and playing state before any tick and after each
// one.
TEST(AnimSpritePlayback, FramesTickByTick) {
  struct Case {
    const char* name;
    std::function<void(game_AnimSprite&)> setUp;
    std::vector<jint> frames;   // after each tick; the first is before any tick
    std::vector<bool> playing;  // likewise
  };
  // Traced examples: play(2, 5, 2, false) holds frame 2 on the first tick, runs 2 to 5 twice and
  // stops on the tick that shows the second 5. Reversed, play(2, 5, 1, true) starts at 6 and stops
  // on 2. A loop count of 0 repeats without end.
  const Case cases[] = {
      {"forward twice",
       [](game_AnimSprite& s) { s.play(2, 5, 2, false); },
       {2, 2, 3, 4, 5, 2, 3, 4, 5, 5, 5},
       {true, true, true, true, true, true, true, true, false, false, false}},
      {"reverse once",
       [](game_AnimSprite& s) { s.play(2, 5, 1, true); },
       {6, 5, 4, 3, 2, 2, 2},
       {true, true, true, true, false, false, false}},
      {"endless",
       [](game_AnimSprite& s) { s.play(0, 2, 0, false); },
       {0, 0, 1, 2, 0, 1, 2, 0},
       {true, true, true, true, true, true, true, true}},
      {"copied from a playing sprite",
       [](game_AnimSprite& s) {
         // initFrom a playing sprite leaves the copy at frame 0 and stopped, so no playback state
         // is carried over.
         auto source = make<game_AnimSprite>();
         source->play(3, 8, 0, true);
         source->tick();
         s.initFrom(source);
       },
       {0, 0, 0, 0},
       {false, false, false, false}},
      {"finished mid-loop",
       [](game_AnimSprite& s) {
         // Four ticks reach frame 3, since the first tick holds frame 0; finish keeps that frame
         // and stops.
         s.play(0, 9, 0, false);
         for (int i = 0; i < 4; ++i) s.tick();
         s.finish();
       },
       {3, 3, 3, 3},
       {false, false, false, false}},
      {"set played without an animation",
       [](game_AnimSprite& s) {
         s.play(0, 3, 0, false);
         s.playSet(false);
       },
       {0, 0, 0},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = make<game_AnimSprite>();
    c.setUp(*s);
    for (size_t t = 0; t < c.frames.size(); ++t) {
      // There is no tick before index 0, so the first entries check the state right after setUp.
      if (t > 0) s->tick();
      EXPECT_EQ(s->currentFrame(), c.frames[t]) << "tick " << t;
      EXPECT_EQ(s->isPlaying(), c.playing[t]) << "tick " << t;
    }
  }
  // A loop count of 0 sets the tick limit to INT_MAX.
  auto endless = make<game_AnimSprite>();
  endless->play(0, 9, 0, false);
  EXPECT_EQ(endless->tickLimit, INT_MAX);
}

TEST_F(AnimSpriteTest, PooledCopiesComeBackThroughThePrototypesPool) {
  auto source = make<game_AnimSprite>();
  source->setTag(5);
  source->play(1, 4, 1, false);
  // The clone keeps the tag but none of the playback counters.
  auto first = ref_cast<game_AnimSprite__ref>(source->clone());
  EXPECT_EQ(first->getTag(), 5);
  EXPECT_EQ(first->tickLimit, 0);
  EXPECT_EQ(first->frameSpan, 0);
  Object* seen = first.get();
  first->release();
  // The test keeps no hold on the released object when the next clone is made.
  first = nullptr;
  auto second = ref_cast<game_AnimSprite__ref>(source->clone());
  EXPECT_EQ(second.get(), seen);  // the released one is handed out again
  second->release();
}

TEST_F(AnimSpriteTest, DrawsTheBankFrameOnlyWhileVisibleAndWithAnAnimation) {
  // Loads the demo bank, where setSpriteSetById looks ids up.
  loadDemoContent();
  auto sprite = make<game_AnimSprite>();
  size_t mark = gl.mark();
  sprite->paint();  // no animation: nothing
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);

  sprite->setSpriteSetById(ovix_bundlegen::kAnimKnightWalk);
  ASSERT_TRUE(sprite->getSpriteSet());
  sprite->playDefault();
  EXPECT_TRUE(sprite->isPlaying());
  mark = gl.mark();
  sprite->paint();
  // A visible sprite with a playing animation issues one DrawElements per paint.
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 1u);

  sprite->setVisible(false);
  sprite->tick();
  sprite->tick();
  // Two ticks from frame 0: the first holds it and the second moves to 1.
  EXPECT_EQ(sprite->currentFrame(), 1);  // invisible, it still advances
  mark = gl.mark();
  sprite->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);

  // An id missing from the bank leaves no sprite set.
  sprite->setSpriteSetById(999);  // not in the bank
  EXPECT_FALSE(sprite->getSpriteSet());
}

}  // namespace
}  // namespace ovix_test
