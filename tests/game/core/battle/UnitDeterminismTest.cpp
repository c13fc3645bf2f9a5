// A scripted fight on the demo's battle, run twice from the same seeds: once painted
// every frame and once never painted. Painting draws nothing from any generator, so
// both runs give the same unit states, hit points, experience and engine-generator
// state at every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/StrikeEffect.h"
#include "tests/game/core/battle/UnitFixture.h"

namespace ovix_test {
namespace {

class UnitDeterminismTest : public UnitTest {
 protected:
  // One line per frame: every unit's state, hit points, experience, gain, level, scale,
  // flags and shown frame, and the engine generator's state.
  std::vector<std::string> fight(bool painted) {
    ovix_MathUtil::setSeed(0x5EED);
    game_BattleScreen::randomSeed = 0x1234567;
    startBattle(1, 0);
    std::vector<game_Unit__ref> units = {battle->leader0, battle->leader1};
    const jint entries[2] = {83, 90};
    for (jint side = 0; side < 2; ++side) {
      for (jint type : {1, 2, 3, 1}) {
        auto source = ref_cast<game_Unit__ref>(game_Util::objectAt(entries[side] + type - 1));
        auto unit = ref_cast<game_Unit__ref>(source->clone());
        unit->template_ = source;
        battle->addEntity(unit);
        unit->placeAt(game_BattleLayout::freePosition(battle->layouts->data[side], type), 1);
        units.push_back(unit);
      }
    }
    std::vector<std::string> trace;
    for (int frame = 0; frame < 260; ++frame) {
      if (frame == 40 || frame == 110) {
        // Each troop fires twice at the troop facing it; one shot of three damages.
        for (size_t i = 2; i < units.size(); ++i) {
          const size_t facing = i < 6 ? i + 4 : i - 4;
          if (units[i]->isDead() || !units[i]->isAdded()) continue;
          for (jint k = 0; k < 2; ++k) {
            const jint damage = (i + k) % 3 == 0 ? -3 : 4 + static_cast<jint>(i);
            units[i]->fireWeapon(units[facing], damage, k * 20);
          }
        }
      }
      if (frame == 60) {
        battle->strikeEffect->launch(1, 600, 540, 10, 60);
        battle->addEntity(battle->strikeEffect);
      }
      if (frame == 200) {
        for (size_t i = 2; i < units.size(); ++i) {
          if (units[i]->isDead()) continue;
          if (i % 3 == 0) units[i]->startTimedAction(15);
          if (i % 3 == 1) units[i]->heal(10);
          if (i % 3 == 2) units[i]->flushGainText();
        }
      }
      battle->update();
      if (painted) battle->paint();
      std::string line = std::to_string(ovix_MathUtil::randomState) + ":";
      for (const game_Unit__ref& u : units) {
        line += " " + std::to_string(u->state) + "/" + std::to_string(u->hp) + "/" +
                std::to_string(u->xp) + "/" + std::to_string(u->pendingGain) + "/" +
                std::to_string(u->level) + "/" + std::to_string(u->scale) + "/" +
                std::to_string(u->damaged) + std::to_string(u->periodicEffect) + "/" +
                std::to_string(u->sprite->currentFrame());
      }
      trace.push_back(line);
    }
    return trace;
  }
};

TEST_F(UnitDeterminismTest, PaintedAndUnpaintedRunsAgreeFrameByFrame) {
  const std::vector<std::string> painted = fight(true);
  const std::vector<std::string> unpainted = fight(false);
  ASSERT_EQ(painted.size(), unpainted.size());
  for (size_t f = 0; f < painted.size(); ++f) {
    ASSERT_EQ(painted[f], unpainted[f]) << "frame " << f;
  }
  // The script did fight: hit points changed and the strike killed.
  EXPECT_NE(painted.front(), painted.back());
  EXPECT_NE(painted.back().find(" 5/0/"), std::string::npos) << painted.back();
}

}  // namespace
}  // namespace ovix_test
