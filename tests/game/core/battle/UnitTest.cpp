// Units of the demo's templates on a running battle: damage, healing and experience,
// arrival and departure, idle variants, the timed action, the special kind, the frame
// geometry, the leaders and their looks, the depth order, a strike on a side, and the
// templates the reader refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Sort.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/DepthComparator.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/battle/UnitFixture.h"
#include "tests/support/FixedPoint.h"
#include "tools/bundle/BattleData.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// Object-table entries of templates used throughout; kSecondUnit is the special kind, which summon
// puts on the second position.
constexpr jint kSoldier0 = 83;  // type 1, side 0
constexpr jint kSoldier1 = 90;  // type 1, side 1
constexpr jint kSecondUnit = 73;

// ---- Damage, healing and experience ---------------------------------------------------

TEST_F(UnitTest, DamageAndHealingChangeHitPointsWithTheirTextsEffectsAndSounds) {
  // Each case starts from a freshly summoned soldier at full hit points: kill and lost prepare it,
  // then one heal or takeDamage runs. A lostAfter of -1 marks the dead case, where the expected
  // hit points are 0. For example, "healing stops at the maximum" loses 3, heals 10 and ends 0
  // below the maximum with "+3 HP", so the text shows the points actually restored.
  const struct Case {
    const char* what;
    bool kill;          // killed before the step
    jint lost;          // hit points below the maximum before the step
    bool heal;          // healing, else damage
    jint amount;
    bool killed;        // what takeDamage answers
    jint lostAfter;     // hit points below the maximum after
    jint state;
    const char* text;   // "" for none
    jint colour;
  } cases[] = {
      {"a hit", false, 0, false, 5, false, 5, game_Unit::kHurt, "-5 HP", 0xFF0000},
      {"a hit of 0 hurts without text", false, 0, false, 0, false, 0, game_Unit::kHurt, "", 0},
      {"a dead unit ignores damage", true, 0, false, 5, false, -1, game_Unit::kDead, "", 0},
      {"healing part way", false, 10, true, 4, false, 6, game_Unit::kIdle, "+4 HP", 0x00FF00},
      {"healing stops at the maximum", false, 3, true, 10, false, 0, game_Unit::kIdle, "+3 HP",
       0x00FF00},
      {"healing at full shows no text", false, 0, true, 5, false, 0, game_Unit::kIdle, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_Unit__ref unit = summon(kSoldier0, 0);
    const jint max = unit->maxHp();
    // A maximum above 20 leaves room for the largest loss in the table (10) and the hit of 5
    // without a kill.
    ASSERT_GT(max, 20);
    ASSERT_EQ(unit->hp, max);
    if (c.kill) unit->takeDamage(max);
    // In the dead case hp is already 0 and lost is 0, so it stays at 0.
    unit->hp -= c.lost;
    const jint before = texts();
    // The counts are taken before the step, so the checks look for exactly one new text or effect.
    const jint heals = effectsShowing(game_Unit::kHealEffect);
    // The display frame moves on first, so played only sees a sound that the step itself starts.
    nextSoundFrame();
    if (c.heal) {
      unit->heal(c.amount);
      EXPECT_EQ(effectsShowing(game_Unit::kHealEffect), heals + 1) << "effect 37 always";
      EXPECT_TRUE(played(game_Unit::kHealSound)) << "sound 181 always";
    } else {
      EXPECT_EQ(unit->takeDamage(c.amount), c.killed);
    }
    EXPECT_EQ(unit->hp, c.lostAfter < 0 ? 0 : max - c.lostAfter);
    EXPECT_EQ(unit->state, c.state);
    // An empty text means no floating text is expected; the case's colour is then unused.
    if (*c.text) {
      ASSERT_EQ(texts(), before + 1);
      EXPECT_EQ(lastText(), c.text);
      EXPECT_EQ(lastTextColour(), c.colour);
      // Damage shows at the head; healing one line lower, clear of a damage text there.
      const jint y = battle->floatingTexts->data[texts() - 1]->y;
      const jint head = unit->getHitRect()->getCenterY();
      if (c.heal) {
        EXPECT_GT(y, head);
      } else {
        EXPECT_EQ(y, head);
      }
    } else {
      EXPECT_EQ(texts(), before);
    }
    battle->removeEntity(unit);
  }
}

TEST_F(UnitTest, ADeathStopsAtZeroFreesThePositionAndLeavesAfterItsAnimation) {
  game_Unit__ref unit = summon(kSoldier0, 0);
  game_LayoutPosition__ref at = unit->position;
  ASSERT_EQ(at->occupant.get(), unit.get());
  // Marking the unit damaged first lets the checks show that death clears the damaged flag and its
  // periodic effect.
  unit->setDamaged();
  nextSoundFrame();
  // Damage beyond the remaining hit points is clamped at 0 and reported as a kill.
  EXPECT_TRUE(unit->takeDamage(unit->hp + 50));
  EXPECT_EQ(unit->hp, 0);
  EXPECT_TRUE(unit->isDead());
  EXPECT_FALSE(at->occupant) << "the position is free at once";
  EXPECT_TRUE(played(144) || played(145) || played(146));
  EXPECT_FALSE(unit->damaged);
  EXPECT_EQ(unit->periodicEffect, -1);
  EXPECT_EQ(unit->sprite->getSpriteSet()->index, unit->deathAnimation);
  const jint deathFrames = unit->sprite->getSpriteSet()->getFrameCount();
  int n = 0;
  // Bounded at 100 frames. n counts updates until the unit leaves the battle, and it must equal
  // the death animation's frame count.
  while (unit->isAdded() && n < 100) {
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, deathFrames) << "removed when the death animation has played";
}

TEST_F(UnitTest, ExperienceBuildsLevelsFromTheBaseLevelWithTheSidesBadge) {
  // levelForXp over the thresholds 0, 120, 320, 600.
  const struct { jint xp, level; } levels[] = {{-5, 0}, {0, 0},   {119, 0}, {120, 1},
                                               {319, 1}, {320, 2}, {599, 2}, {600, 3},
                                               {100000, 3}};
  // Negative experience maps to level 0, and anything past the last threshold stays at level 3.
  for (const auto& l : levels) EXPECT_EQ(game_Unit::levelForXp(l.xp), l.level) << l.xp;

  // A leader's gains are ignored; a troop's carry its kind's bonus.
  battle->leader0->addGain(50);
  EXPECT_EQ(battle->leader0->pendingGain, 0);
  game_Unit__ref unit = summon(kSoldier1, 1);
  // With stat7 at 10, a gain of 100 is recorded as 110.
  unit->stats->stat7 = 10;
  unit->addGain(100);
  EXPECT_EQ(unit->pendingGain, 110);

  // From base level 2 (320), 279 more is still level 2; 600 needs 280.
  unit->pendingGain = 0;
  // With base level 0 and no experience the level is unchanged, so updateLevel answers false.
  EXPECT_FALSE(unit->updateLevel(true)) << "level 0 stays";
  unit->baseLevel = 2;
  unit->xp = 279;
  // 320 + 279 = 599, one short of 600, so the level is 2. The change from 0 makes updateLevel
  // answer true and swaps in the side's level-2 stats.
  EXPECT_TRUE(unit->updateLevel(false));
  EXPECT_EQ(unit->level, 2);
  EXPECT_EQ(unit->stats.get(), battle->sideItem(1, 1, 2).get());
  EXPECT_EQ(unit->hp, unit->maxHp()) << "a level change heals fully";
  EXPECT_TRUE(unit->hasBadge);
  EXPECT_EQ(unit->badgeSprite->getSpriteSet()->index, 141) << "side 1, level 2";
  EXPECT_FALSE(unit->updateLevel(true)) << "the same level shows nothing";

  const jint rings = effectsShowing(game_Unit::kLevelEffect);
  // One more point makes 320 + 280 = 600, the level-3 threshold, so flushing the gain raises the
  // level and shows the level effect and sound.
  unit->pendingGain = 1;
  nextSoundFrame();
  unit->flushGainText();
  EXPECT_EQ(unit->xp, 280);
  EXPECT_EQ(unit->pendingGain, 0);
  EXPECT_EQ(lastText(), "+1 XP");
  EXPECT_EQ(lastTextColour(), 0xC8F0FF);
  EXPECT_EQ(unit->level, 3);
  EXPECT_EQ(unit->badgeSprite->getSpriteSet()->index, 142);
  EXPECT_EQ(effectsShowing(game_Unit::kLevelEffect), rings + 1);
  EXPECT_TRUE(played(game_Unit::kLevelSound));

  // A dead unit's gain is never shown or added.
  unit->pendingGain = 40;
  // Taking all its hit points kills the unit; the 40 pending points must then stay unshown and out
  // of xp.
  unit->takeDamage(unit->hp);
  const jint shown = texts();
  unit->flushGainText();
  EXPECT_EQ(texts(), shown);
  EXPECT_EQ(unit->xp, 280);
}

// ---- Arrival, departure, idle and the timed action --------------------------------------

TEST_F(UnitTest, ArrivalHidesEighteenFramesThenGrowsInTenAndDepartureShrinks) {
  // The clone is placed by hand rather than by summon, because summon resets it to idle and would
  // skip the arrival being measured.
  auto source = ref_cast<game_Unit__ref>(game_Util::objectAt(kSoldier0));
  auto unit = ref_cast<game_Unit__ref>(source->clone());
  battle->addEntity(unit);
  game_LayoutPosition__ref at = game_BattleLayout::freePosition(battle->layouts->data[0], 1);
  nextSoundFrame();
  const jint arrivals = effectsShowing(game_Unit::kArrivalEffect);
  unit->placeAt(at, 1);
  EXPECT_TRUE(played(188) || played(189));
  EXPECT_EQ(effectsShowing(game_Unit::kArrivalEffect), arrivals + 1);
  EXPECT_EQ(at->occupant.get(), unit.get());
  EXPECT_EQ(unit->x, at->screenX);

  // drawn tells whether, after a fresh draw, the sprite heads the layer just above the position's
  // layer; a frame where it does not counts as hidden.
  const auto drawn = [&] {
    game_BattleScreen::clearLayers();
    unit->draw();
    return game_BattleScreen::layerHeads->data[at->layer + 1].get() == unit->sprite.get();
  };
  int hidden = 0;
  std::vector<jint> scales;
  // Bounded at 40 updates. Scale is recorded only once enterDelay is negative, so the 18 hidden
  // frames add nothing to scales.
  for (int n = 0; n < 40 && unit->state == game_Unit::kEntering; ++n) {
    if (!drawn()) ++hidden;
    unit->update();
    if (unit->enterDelay < 0) scales.push_back(unit->scale);
  }
  EXPECT_EQ(hidden, 18);
  // Each step adds 6553, and the tenth reaches kOne exactly.
  const std::vector<jint> growth = {8601,  15154, 21707, 28260, 34813,
                                    41366, 47919, 54472, 61025, kOne};
  EXPECT_EQ(scales, growth);
  EXPECT_EQ(unit->state, game_Unit::kIdle);
  EXPECT_EQ(unit->sprite->scaleX, kOne);

  // Departure: the position is free at once; the unit shrinks to 1/32 and is idle again.
  const jint departures = effectsShowing(game_Unit::kArrivalEffect);
  // leave frees the position at once but keeps the unit's position reference, as the next two
  // checks show.
  unit->leave();
  EXPECT_FALSE(at->occupant);
  EXPECT_EQ(unit->position.get(), at.get());
  EXPECT_EQ(effectsShowing(game_Unit::kArrivalEffect), departures + 1);
  scales.clear();
  for (int n = 0; n < 40 && unit->state == game_Unit::kLeaving; ++n) {
    unit->update();
    scales.push_back(unit->scale);
  }
  // Each update takes away the same 6553. The tenth value is 2048 rather than 6559 - 6553 = 6, so
  // the shrink is held at 2048.
  const std::vector<jint> shrink = {58983, 52430, 45877, 39324, 32771,
                                    26218, 19665, 13112, 6559,  2048};
  EXPECT_EQ(scales, shrink);
  EXPECT_EQ(unit->state, game_Unit::kIdle);
}

TEST_F(UnitTest, AnIdleUnitChoosesAVariantAboutOneTimeInFive) {
  game_Unit__ref unit = summon(kSoldier0, 0);
  // Entry 0 of the idle list is the variant being counted.
  const jint variant = unit->idleAnimations->data[0];
  int choices = 0;
  int variants = 0;
  for (int n = 0; n < 4000; ++n) {
    // A choice happens only on an update that starts with the sprite not playing, so only those
    // updates are counted.
    const bool choosing = !unit->sprite->isPlaying();
    unit->update();
    if (!choosing) continue;
    ++choices;
    if (unit->sprite->getSpriteSet()->index == variant) ++variants;
  }
  // At least 200 choices keep the share's spread small; the bounds 0.12 to 0.28 bracket one in
  // five (0.2).
  ASSERT_GT(choices, 200);
  const double share = static_cast<double>(variants) / choices;
  EXPECT_GT(share, 0.12);
  EXPECT_LT(share, 0.28);
}

TEST_F(UnitTest, ATimedActionShowsItsEffectAndEndsWithTheBurstAndSound) {
  game_Unit__ref unit = summon(kSoldier0, 0);
  // A 10-frame action; the loop below sees 11 frames pass before the state leaves kTimedAction.
  unit->startTimedAction(10);
  EXPECT_EQ(unit->state, game_Unit::kTimedAction);
  EXPECT_EQ(unit->sprite->getSpriteSet()->index, unit->distressAnimation);
  ASSERT_TRUE(unit->actionEffect);
  EXPECT_TRUE(unit->actionEffect->isAdded());
  EXPECT_EQ(effectsShowing(game_Unit::kTimedEffect), 1);
  // burstEffect is the unit's own animation index, counted beforehand so that the closing burst
  // shows up as one more.
  const jint bursts = effectsShowing(unit->burstEffect);
  int n = 0;
  while (unit->state == game_Unit::kTimedAction && n < 40) {
    nextSoundFrame();
    frames(1);
    ++n;
  }
  EXPECT_EQ(n, 11) << "ends once the frame counter is past the end";
  EXPECT_EQ(effectsShowing(game_Unit::kTimedEffect), 0);
  EXPECT_FALSE(unit->actionEffect);
  EXPECT_EQ(effectsShowing(unit->burstEffect), bursts + 1);
  EXPECT_TRUE(played(game_Unit::kActionEndSound));
}

TEST_F(UnitTest, DamagedTroopsDistressButLeadersAndTheSpecialKindNever) {
  game_Unit__ref troop = summon(kSoldier0, 0);
  nextSoundFrame();
  troop->setDamaged();
  EXPECT_TRUE(troop->damaged);
  EXPECT_EQ(troop->periodicEffect, game_Unit::kDistressEffect);
  EXPECT_EQ(troop->sprite->getSpriteSet()->index, troop->distressAnimation);
  // Either of the two sounds counts.
  EXPECT_TRUE(played(182) || played(183));
  // The periodic smoke comes within 30 frames.
  const jint smoke = effectsShowing(game_Unit::kDistressEffect);
  frames(31);
  EXPECT_GT(effectsShowing(game_Unit::kDistressEffect), smoke);

  battle->leader0->setDamaged();
  // A leader ignores setDamaged entirely.
  EXPECT_FALSE(battle->leader0->damaged);

  game_Unit__ref special = summon(kSecondUnit, 1);
  ASSERT_TRUE(special->isSpecialType());
  special->setDamaged();
  // Starting the periodic effect by hand is refused as well: periodicEffect stays -1.
  special->startPeriodicEffect(game_Unit::kDistressEffect);
  EXPECT_FALSE(special->damaged);
  EXPECT_EQ(special->periodicEffect, -1);
  EXPECT_NE(special->sprite->getSpriteSet()->index, special->distressAnimation);
  nextSoundFrame();
  // A hurt special unit answers false (not killed) and plays its own hurt sound; the second call,
  // with all its hit points, kills it.
  EXPECT_FALSE(special->takeDamage(3));
  EXPECT_EQ(special->state, game_Unit::kHurt);
  EXPECT_TRUE(played(game_Unit::kSpecialHurtSound));
  nextSoundFrame();
  EXPECT_TRUE(special->takeDamage(special->hp));
  EXPECT_TRUE(played(game_Unit::kSpecialDeathSound));
}

TEST_F(UnitTest, AnEmptyIdleOrHurtListLeavesTheUnitIdleOnItsStand) {
  game_Unit__ref unit = summon(kSoldier0, 0);
  // An empty idle list and a null hurt list are both tolerated: the hurt step ends at once in
  // kIdle, and 60 updates never pick a variant, so the base animation stays.
  unit->idleAnimations = newShortArray(0);
  unit->hurtAnimations = nullptr;
  EXPECT_FALSE(unit->takeDamage(1));
  EXPECT_EQ(unit->state, game_Unit::kIdle);
  for (int n = 0; n < 60; ++n) unit->update();
  EXPECT_EQ(unit->sprite->getSpriteSet()->index, unit->baseAnimation);
}

// ---- Geometry -------------------------------------------------------------------------

TEST_F(UnitTest, HeadAndBodyRectanglesMirrorWithTheFacing) {
  game_Unit__ref unit = summon(kSoldier0, 0);
  // Positions are shifted left by 16, and the rectangles below are checked in the same units.
  unit->x = 300 << 16;
  unit->y = 400 << 16;
  // Only the head's x depends on facing, lying kFigureHeadX to either side of x; the body is
  // centred on x either way.
  for (jint facing : {1, -1}) {
    SCOPED_TRACE(facing);
    unit->facing = facing;
    ovix_RectFP__ref body = unit->getBodyRect();
    EXPECT_EQ(body->getCenterX(), 300 << 16);
    EXPECT_EQ(body->getCenterY(), (400 - ovix_bundlegen::kFigureBodyCentreY) << 16);
    EXPECT_EQ(body->getWidth(), 20 << 16);
    EXPECT_EQ(body->getHeight(), 28 << 16);
    ovix_RectFP__ref head = unit->getHitRect();
    EXPECT_EQ(head->getCenterX(), (300 + ovix_bundlegen::kFigureHeadX * facing) << 16);
    EXPECT_EQ(head->getCenterY(), (400 - ovix_bundlegen::kFigureHeadCentreY) << 16);
    EXPECT_EQ(head->getWidth(), 18 << 16);
    ovix_PointFP__ref attach = unit->getAttachPoint();
    EXPECT_EQ(attach->x, (300 + ovix_bundlegen::kFigureHeadX * facing) << 16);
    EXPECT_EQ(attach->y, (400 - ovix_bundlegen::kFigureHeadCentreY) << 16);
  }
  // Another animation's part, or a part the animation lacks: the unit's point, empty.
  ovix_RectFP__ref none = unit->getFrameRect(unit->baseAnimation, 999);
  EXPECT_EQ(none->left, unit->x);
  EXPECT_EQ(none->getWidth(), 0);
}

// ---- Leaders, looks and the depth order ------------------------------------------------

TEST_F(UnitTest, LeadersStandIdleOnTheirPositionsInTheSidesLook) {
  // Each case gives both looks and the template entries the leaders should copy their animations
  // from. Looks 7 and -1 fall back to entries 79 and 86, the leader templates themselves.
  const struct { jint look0, look1, entry0, entry1; } cases[] = {
      {0, 0, 79, 86}, {2, 3, 81, 87}, {7, -1, 79, 86}, {1, 2, 82, 88}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.look0) + "/" + std::to_string(c.look1));
    battle->side0->selectedItem = c.look0;
    battle->side1->selectedItem = c.look1;
    // Side 1's record level is set before each start, and the leader's level is read from it.
    battle->side1->level = 4;
    // startBattle runs again for each case, so every case builds new leaders.
    startBattle(1, 0);
    const game_Unit__ref leaders[] = {battle->leader0, battle->leader1};
    const jint entries[] = {c.entry0, c.entry1};
    for (jint side = 0; side < 2; ++side) {
      const game_Unit__ref& leader = leaders[side];
      ASSERT_TRUE(leader);
      auto look = ref_cast<game_Unit__ref>(game_Util::objectAt(entries[side]));
      // Whatever the look, the leader keeps its side's base leader template; only the animations
      // come from the look's entry.
      EXPECT_EQ(leader->template_.get(), game_Util::objectAt(side == 0 ? 79 : 86).get());
      EXPECT_EQ(leader->baseAnimation, look->baseAnimation);
      EXPECT_EQ(leader->deathAnimation, look->deathAnimation);
      EXPECT_EQ(leader->side, side) << "the look keeps the leader's own side";
      EXPECT_TRUE(leader->isAdded());
      EXPECT_EQ(leader->state, game_Unit::kIdle);
      EXPECT_EQ(leader->facing, 1);
      EXPECT_EQ(leader->scale, kOne);
      EXPECT_EQ(leader->position.get(),
                game_BattleLayout::leaderPosition(battle->layouts->data[side]).get());
      EXPECT_EQ(leader->hp, leader->maxHp());
    }
    EXPECT_EQ(battle->leader1->level, 4) << "the side record's level";
  }
}

TEST_F(UnitTest, TheDepthComparatorPutsTheFrontLayerFirst) {
  game_Unit__ref back = summon(kSoldier0, 0);
  game_Unit__ref front = summon(kSoldier0, 0);
  // Fresh positions with only a layer set decide the order, independent of the layout.
  back->position = make<game_LayoutPosition>();
  back->position->layer = 3;
  front->position = make<game_LayoutPosition>();
  front->position->layer = 5;
  const game_DepthComparator__ref& order = game_BattleScreen::depthComparator;
  ASSERT_TRUE(order);
  java_lang_Object__array__ref units = newObjectArray(2);
  units->data[0] = back;
  units->data[1] = front;
  ovix_Sort::sort(order, units);
  EXPECT_EQ(units->data[0].get(), front.get());
  EXPECT_EQ(units->data[1].get(), back.get());
  EXPECT_EQ(order->compare(back, back), 0);
  // This agrees with compare returning the second unit's layer minus the first's: 0 - 5 = -5, so
  // higher layers sort first.
  EXPECT_EQ(order->compare(front, make<game_Unit>()), -5) << "no position: layer 0";
}

// ---- A strike on a side ---------------------------------------------------------------------

TEST_F(UnitTest, TheDemoStrikeHitsTheSidesLeaderAndListUnitsOnCounterHundred) {
  game_Unit__ref a = summon(kSoldier1, 1);
  game_Unit__ref b = summon(91, 1);
  game_Unit__ref second = summon(kSecondUnit, 1);
  game_Unit__ref own = summon(kSoldier0, 0);
  // 10 hit points is below the strike's 30, so this soldier dies and also costs its leader.
  a->hp = 10;  // dies of it
  const jint leaderHp = battle->leader1->hp;
  const jint bHp = b->hp;
  const jint secondHp = second->hp;
  const jint ownHp = own->hp;
  game_StrikeEffect__ref strike = battle->strikeEffect;
  // Side 1 is struck for 30 points, as the expected losses below show.
  strike->launch(1, 500, 540, 0, 30);
  battle->addEntity(strike);
  // n starts at 1 and counts updates; the strike must last at least 100 of them.
  int n = 1;
  bool sounded = false;
  while (strike->isAdded() && n < 400) {
    nextSoundFrame();
    // The counter is read before the update, so a sound seen afterwards belongs to the update that
    // ran with that counter.
    const jint counter = strike->counter;
    frames(1);
    ++n;
    if (counter == 20) sounded = played(game_StrikeEffect::kSound);
    if (counter == 21) {
      EXPECT_FALSE(played(game_StrikeEffect::kSound)) << "once";
    }
    // This check runs after the update that brought the counter to 100, so the leader's damage
    // must land on a later update.
    if (strike->counter == 100) {
      EXPECT_EQ(battle->leader1->hp, leaderHp) << "not yet";
    }
  }
  EXPECT_TRUE(sounded) << "sound 178 on the update with counter 20";
  EXPECT_FALSE(strike->isAdded()) << "the strike ends";
  EXPECT_GE(n, 100);
  // The soldier's death costs its leader a fifth of the soldier's maximum as well.
  EXPECT_EQ(battle->leader1->hp, leaderHp - 30 - a->maxHp() / 5);
  EXPECT_TRUE(a->isDead() || !a->isAdded());
  // b's expected hit points are clamped at 0 in case 30 exceeds them.
  EXPECT_EQ(b->hp, bHp - 30 < 0 ? 0 : bHp - 30);
  EXPECT_EQ(second->hp, secondHp) << "the second position is not hit";
  EXPECT_EQ(own->hp, ownHp);
  EXPECT_EQ(battle->leader0->hp, battle->leader0->maxHp());
}

// ---- Templates the reader refuses --------------------------------------------------------

TEST(UnitReadTest, ATemplateOfAThirdSideOrWithoutAProjectileWeaponIsRefused) {
  // read builds a two-record table and reads it back. The unit record has the given side, and its
  // weapon points either at the projectile record or back at the unit record itself.
  const auto read = [](jint side, bool weaponIsUnit) {
    ovix_bundle::ObjectTableWriter table;
    const int unit = table.add(ovix_bundle::kUnitTypeId);
    const int shot = table.add(ovix_bundle::kProjectileTypeId);
    table.beginRecord(unit);
    ovix_bundle::writeUnit({.type = 1,
                            .side = side,
                            .baseAnimation = 2,
                            .idleAnimations = {3, 4},
                            .hurtAnimations = {5},
                            .attackAnimations = {},
                            .distressAnimation = 6,
                            .deathAnimation = 7,
                            .burstEffect = -1,
                            .effectScale = 3 << 15,
                            .headPart = 9,
                            .bodyPart = 10,
                            .weapon = weaponIsUnit ? unit : shot},
                           table);
    table.beginRecord(shot);
    // The projectile record is written straight into the table's data and bit buffers after
    // beginRecord.
    ovix_bundle::writeProjectile({.flightAnimation = 1, .speed = 1 << 16}, table.data(),
                                 table.bits());
    return readGameTable(table);
  };
  // Side 1 with a projectile weapon reads back; the checks follow fields through the reader,
  // including an empty attack list and a burst effect of -1.
  ovix_Loadable__array__ref ok = read(1, false);
  auto unit = ref_cast<game_Unit__ref>(ok->data[0]);
  EXPECT_EQ(unit->side, 1);
  EXPECT_EQ(unit->idleAnimations->length, 2);
  EXPECT_EQ(unit->idleAnimations->data[1], 4);
  EXPECT_EQ(unit->attackAnimations->length, 0);
  EXPECT_EQ(unit->burstEffect, -1);
  EXPECT_EQ(unit->effectScale, 3 << 15);
  EXPECT_EQ(unit->bodyPart, 10);
  EXPECT_EQ(unit->weapon.get(), ok->data[1].get());

  // Sides 2 and -1 lie outside the two sides, and a weapon that is a unit record is not a
  // projectile: each must throw.
  for (const auto& [side, weaponIsUnit] : {std::pair{2, false}, {-1, false}, {0, true}}) {
    SCOPED_TRACE(std::to_string(side) + (weaponIsUnit ? " unit weapon" : ""));
    EXPECT_THROW(read(side, weaponIsUnit), java_lang_IllegalArgumentException__ref);
  }
}

}  // namespace
}  // namespace ovix_test
