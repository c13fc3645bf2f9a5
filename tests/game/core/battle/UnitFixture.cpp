/*
 * Sets up a started quick battle with the engine generator seeded to 1234 and the display frame
 * count at 1000. summon clones a template onto a layout position, and the other helpers read back
 * what a step left behind. Sound checks compare a sound's last start frame with the display frame
 * count, so nextSoundFrame must run before the step under test. Effects are counted from a
 * refreshed battle snapshot, and floating texts are read from the end of the battle's list.
 */
#include "tests/game/core/battle/UnitFixture.h"

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/data/Sound.h"

namespace ovix_test {

void UnitTest::SetUp() {
  BattleTest::SetUp();
  ovix_MathUtil::setSeed(1234);
  ovix_Display::frameCount = 1000;
  startBattle(1, 0);
}

game_Unit__ref UnitTest::summon(jint entry, jint side) {
  auto source = ref_cast<game_Unit__ref>(game_Util::objectAt(entry));
  auto unit = ref_cast<game_Unit__ref>(source->clone());
  unit->template_ = source;
  battle->addEntity(unit);
  const game_BattleLayout__ref& layout = battle->layouts->data[side];
  game_LayoutPosition__ref at = unit->type == game_Unit::kSpecial
                                    ? game_BattleLayout::secondPosition(layout)
                                    : game_BattleLayout::freePosition(layout, unit->type);
  // Non-fatal: with no position the unit stays added but unplaced, and is still reset and
  // returned.
  EXPECT_TRUE(at) << "a free position for entry " << entry;
  if (at) unit->placeAt(at, 1);
  unit->resetToIdle();
  return unit;
}

void UnitTest::nextSoundFrame() { ovix_Display::frameCount += 10; }

bool UnitTest::played(jint entry) {
  game_Sound__ref sound = game_Util::soundAt(entry);
  return sound && sound->lastStartFrame == ovix_Display::frameCount;
}

jint UnitTest::effectsShowing(jint animation) {
  battle->refreshSnapshot();
  jint n = 0;
  for (jint i = 0; i < battle->snapshotCount; ++i) {
    const java_lang_Object__ref& o = battle->snapshot->data[i];
    if (!isInstanceOf<game_Effect>(o)) continue;
    const auto& sprite = ref_cast<game_Effect__ref>(o)->getSprite();
    if (sprite->getSpriteSet() && sprite->getSpriteSet()->index == animation) ++n;
  }
  return n;
}

std::string UnitTest::lastText() const {
  // "(none)" and -1 below stand for an empty text list.
  if (battle->floatingCount == 0) return "(none)";
  return textOf(battle->floatingTexts->data[battle->floatingCount - 1]->textSprite);
}

jint UnitTest::lastTextColour() const {
  if (battle->floatingCount == 0) return -1;
  // The mask keeps the low 24 bits, so the top byte of the stored colour never affects a
  // comparison.
  return battle->floatingTexts->data[battle->floatingCount - 1]->colour & 0xFFFFFF;
}

}  // namespace ovix_test
