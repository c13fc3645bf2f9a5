// Units of the demo drawn on real GLES 3 through the headless platform host, also
// written as PNG files for a person to look at: both leaders and four troops a side
// standing on level 0's board with a volley of missiles and a beam in flight, then the
// strike's flash over the whole picture. Chosen pixels show each unit's body colour
// (but the beam's target, darkened under the beam's glow), a missile's colour, and the
// light the flash adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loadable.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/battle/Unit.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

struct Standing {
  game_Unit* unit;
  uint32_t colour;
};
std::vector<Standing> g_standing;
game_Projectile__ref g_missile;
game_Projectile__ref g_beam;

game_Unit__ref summon(const game_BattleScreen__ref& battle, jint entry, jint side) {
  auto source = ref_cast<game_Unit__ref>(game_Util::objectAt(entry));
  auto unit = ref_cast<game_Unit__ref>(source->clone());
  unit->template_ = source;
  battle->addEntity(unit);
  game_LayoutPosition__ref at = game_BattleLayout::freePosition(battle->layouts->data[side], unit->type);
  if (!at) throwNew<java_lang_IllegalStateException>();
  unit->placeAt(at, 1);
  unit->resetToIdle();
  return unit;
}

// A quick battle on level 0: the leaders in look 0, and per side types 1, 2, 3 and 1
// again; side 0's soldiers loose a volley at side 1 and its mage a beam.
ovix_Displayable__ref makeBattleScreen() {
  game_App::wideScreen = false;
  loadBundleContent(ovix_build::bundleDir);
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  if (!battle || !battle->start(game_BattleScreen::kQuickBattle, 0)) {
    throwNew<java_lang_IllegalStateException>();
  }
  g_standing.clear();
  g_standing.push_back({battle->leader0.get(), demo::kFigureColours[0]});
  g_standing.push_back({battle->leader1.get(), demo::kFigureColours[0]});
  std::vector<game_Unit__ref> troops[2];
  for (jint side = 0; side < 2; ++side) {
    const jint first = side == 0 ? 83 : 90;
    for (jint type : {1, 2, 3, 1}) {
      game_Unit__ref unit = summon(battle, first + type - 1, side);
      troops[side].push_back(unit);
      g_standing.push_back({unit.get(), demo::kFigureColours[3 + type]});
    }
  }
  g_missile = troops[0][0]->fireWeapon(troops[1][3], 1, 0);
  troops[0][3]->fireWeapon(troops[1][3], 1, 4);
  g_beam = troops[0][2]->fireWeapon(troops[1][2], 1, 0);
  // The beam's target shivers darkened under the beam's end glow: not a probe.
  std::erase_if(g_standing, [&](const Standing& s) { return s.unit == troops[1][2].get(); });
  battle->setActive(true);
  return battle;
}

struct BattleRelease {
  ~BattleRelease() {
    g_standing.clear();
    g_missile = nullptr;
    g_beam = nullptr;
    game_BattleScreen::instance = nullptr;
    game_BattleScreen::levels = nullptr;
    game_BattleScreen::upgrades = nullptr;
    game_BattleScreen::kinds = nullptr;
    game_BattleScreen::clearLayers();
  }
};

Rgba opaque(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb), 0xFF};
}

TEST(UnitScreenshotTest, UnitsShowTheirColoursShotsFlyAndTheStrikeFlashes) {
  ScreenshotHost shot(&makeBattleScreen, 1024, 600);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  ASSERT_TRUE(battle);
  ASSERT_EQ(g_standing.size(), 9u);
  ASSERT_TRUE(shot.runUntil([] { return game_BattleScreen::frameCounter >= 3; }, 10));
  ASSERT_TRUE(g_missile->isAdded() && g_missile->delay < 0) << "the volley flies";
  ASSERT_TRUE(g_beam->isAdded() && g_beam->delay < 0) << "the beam shines";
  ASSERT_TRUE(shot.capture("units"));

  for (const Standing& s : g_standing) {
    const int x = s.unit->x >> 16;
    const int y = (s.unit->y >> 16) - demo::kFigureBodyCentreY;
    EXPECT_TRUE(near(shot.at(x, y), opaque(s.colour), 3))
        << "the body of a unit of type " << s.unit->type << " on side " << s.unit->side
        << " at " << x << ", " << y << ": " << toString(shot.at(x, y)) << " (see " << shot.png
        << ")";
  }
  const int mx = g_missile->x >> 16, my = g_missile->y >> 16;
  EXPECT_TRUE(near(shot.at(mx, my), opaque(0xFFF0A0), 24))
      << "the missile at " << mx << ", " << my << ": " << toString(shot.at(mx, my));

  // The sky, away from every unit, before and at the height of the strike's flash.
  const int skyX = 200, skyY = 300;
  const Rgba sky = shot.at(skyX, skyY);
  battle->strikeEffect->launch(1, 700, 540, 0, 1);
  battle->addEntity(battle->strikeEffect);
  ASSERT_TRUE(shot.runUntil([&] { return battle->strikeEffect->counter >= 21; }, 40));
  ASSERT_EQ(battle->strikeEffect->flashColour() & 0xFF, game_StrikeEffect::kPeakGrey);
  ASSERT_TRUE(shot.capture("units-strike"));
  const Rgba lit = shot.at(skyX, skyY);
  EXPECT_GE(lit.r, std::min(255, sky.r + 190)) << toString(sky) << " -> " << toString(lit);
  EXPECT_GE(lit.g, std::min(255, sky.g + 190));
  EXPECT_GE(lit.b, std::min(255, sky.b + 190));
}

}  // namespace
}  // namespace ovix_test
