// Units on the demo's battle: a quick battle started on level 0 with its two leaders,
// troops summoned from the demo templates onto free positions, and what a test looks
// for afterwards (sounds started, effects on the field, floating texts).
#pragma once

#include <string>

#include "game/core/battle/Unit.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {

class UnitTest : public BattleTest {
 protected:
  void SetUp() override;

  // A copy of the template at the entry, added and standing idle on the first free
  // position of its type (the second position for type 6), facing +1.
  game_Unit__ref summon(jint entry, jint side);
  // A later display frame, so that the next sound start is seen.
  static void nextSoundFrame();
  // The sound at the entry started on the current display frame.
  static bool played(jint entry);
  // Effects in the battle now showing the animation.
  jint effectsShowing(jint animation);
  // The texts floating now, and the last one's text and colour.
  jint texts() const { return battle->floatingCount; }
  std::string lastText() const;
  jint lastTextColour() const;
};

}  // namespace ovix_test
