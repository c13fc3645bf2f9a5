// Shots of the demo's weapons on a running battle: when they start and arrive, their
// speed on a wider screen, blocked missiles, damage that also damages, the experience
// of leader hits and kills, a beam's periodic effect, and a resize in flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Display.h"
#include "runtime/Natives.h"
#include "game/core/Util.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/Projectile.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/SkillDef.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/battle/UnitFixture.h"
#include "tools/bundle/BattleData.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// Demo entry numbers passed to `summon`; the notes give each entry's type and weapon as the tests
// below rely on them.
constexpr jint kSoldier0 = 83;  // type 1, fires an arrow (a missile)
constexpr jint kArcher0 = 84;   // type 2
constexpr jint kMage0 = 85;     // type 3, fires a ray (a beam of 20 frames)
constexpr jint kSoldier1 = 90;
constexpr jint kSecondUnit = 73;

class ProjectileTest : public UnitTest {
 protected:
  // Updates until the shot has left the battle (bounded); the number of updates.
  int flyOut(const game_Projectile__ref& shot) {
    int n = 0;
    while (shot->isAdded() && n < 400) {
      frames(1);
      ++n;
    }
    return n;
  }
};

// With a delay d and a flight f, the shot starts on update d+1, the first update where `delay`
// goes negative, and leaves after f more updates, or after one if f is 0; for example, d 3 and f
// 10 give a start at 4 and 14 updates in all.
TEST_F(ProjectileTest, AShotStartsAfterItsDelayAndArrivesAfterItsFlight) {
  const struct { const char* what; jint shooter; jint delay; bool stopped; } cases[] = {
      {"a missile at once", kSoldier0, 0, false},
      {"a missile after 3", kSoldier0, 3, false},
      {"a beam after 20", kMage0, 20, false},
      {"a speed of 0 arrives on the update after its start", kSoldier0, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_Unit__ref shooter = summon(c.shooter, 0);
    game_Unit__ref target = summon(kSoldier1, 1);
    game_Projectile__ref shot;
    // The shot is built by hand so that speed 0 is set before `apply`, which leaves a flight of 0
    // as checked below, and then it is added to the battle directly.
    if (c.stopped) {
      shot = ref_cast<game_Projectile__ref>(shooter->weapon->clone());
      shot->speed = 0;
      shot->apply(shooter->type, 0, shooter, target, 1, c.delay);
      battle->addEntity(shot);
    } else {
      shot = shooter->fireWeapon(target, 1, c.delay);
    }
    ASSERT_TRUE(shot->isAdded());
    const jint flight = shot->flightFrames;
    EXPECT_EQ(shot->totalTime(), c.delay + flight);
    if (c.stopped) {
      EXPECT_EQ(flight, 0);
    } else if (c.shooter == kMage0) {
      EXPECT_EQ(flight, 20);
    } else {
      EXPECT_GT(flight, 5);
    }
    // Stays at -1 until the first update on which the shot's delay has run out.
    int started = -1;
    int n = 0;
    while (shot->isAdded() && n < 400) {
      nextSoundFrame();
      frames(1);
      ++n;
      if (started < 0 && shot->delay < 0) {
        started = n;
        if (shot->isMoving()) {
          // Only a moving shot is checked for one of the three launch sounds, on the update on
          // which it starts.
          EXPECT_TRUE(played(148) || played(149) || played(150));
        }
      }
    }
    EXPECT_EQ(started, c.delay + 1);
    EXPECT_EQ(n, c.delay + 1 + (flight > 0 ? flight : 1));
    // The damage of 1 is taken exactly once, when the shot arrives.
    EXPECT_EQ(target->hp, target->maxHp() - 1) << "delivered on arrival";
    // Removes both units, so the next case starts with only its own shooter and target.
    battle->removeEntity(shooter);
    battle->removeEntity(target);
  }
}

TEST_F(ProjectileTest, AMissilesSpeedFollowsTheLogicalWidthAndTheBlockedEffectItsBit) {
  // Sets the logical width only for the read and restores it afterwards, because the speed is
  // adjusted while the record is read.
  const auto read = [](jint width, int32_t speed, std::optional<int> blocked) {
    const jint saved = ovix_Display::virtualWidth;
    ovix_Display::virtualWidth = width;
    ovix_Loadable__ref o = readOne(ovix_bundle::kProjectileTypeId, [&](auto& table) {
      ovix_bundle::writeProjectile({.flightAnimation = 5,
                                    .launchEffect = 6,
                                    .impactEffect = 7,
                                    .blockedEffect = blocked,
                                    .speed = speed,
                                    .beamScale = 1 << 15},
                                   table.data(), table.bits());
    });
    ovix_Display::virtualWidth = saved;
    return ref_cast<game_Projectile__ref>(o);
  };
  // Speed scales by width/1024: 8 at 1280 gives 8 × 1280/1024 = 10. At 1000, the raw speed 1 gives
  // 1000/1024, which floors to 0. A negative speed, a beam, is not scaled.
  EXPECT_EQ(read(1280, 8 << 16, std::nullopt)->speed, 10 << 16);
  EXPECT_EQ(read(1024, 8 << 16, std::nullopt)->speed, 8 << 16);
  EXPECT_EQ(read(1000, 1, std::nullopt)->speed, 0) << "floored";
  EXPECT_EQ(read(1280, -(5 << 16), std::nullopt)->speed, -(5 << 16)) << "a beam keeps its time";
  auto shot = read(1024, 8 << 16, std::nullopt);
  // With no blocked effect written, the value falls back to the impact effect, 7.
  EXPECT_EQ(shot->blockedEffect, 7) << "without its bit, the impact effect";
  EXPECT_EQ(shot->beamScale, 1 << 15);
  EXPECT_EQ(read(1024, 8 << 16, 13)->blockedEffect, 13);
}

// A type 2 target shows skill 2's `text2` in the low 24 bits of its colour, and other targets show
// no text; both get one more blocked effect and take no damage.
TEST_F(ProjectileTest, ABlockedMissileShowsTheSkillAtItsKindAndTheBlockedEffectElsewhere) {
  game_Unit__ref shooter = summon(kSoldier1, 1);
  game_SkillDef__ref skill = game_SkillDef::get(2);
  ASSERT_TRUE(skill);
  for (jint targetEntry : {kArcher0, kSoldier0}) {
    SCOPED_TRACE(targetEntry);
    game_Unit__ref target = summon(targetEntry, 0);
    game_Projectile__ref shot = shooter->fireWeapon(target, 0, 0);
    const jint blocked = shot->blockedEffect;
    // The last flight update: the arrival spawns its effect there.
    while (shot->isAdded() && shot->flightFrames != 1) frames(1);
    const jint texts0 = texts();
    const jint dust = effectsShowing(blocked);
    frames(1);
    ASSERT_FALSE(shot->isAdded());
    if (target->type == 2) {
      EXPECT_EQ(texts(), texts0 + 1);
      EXPECT_EQ(lastText(), javaStringToPlatformString(skill->text2));
      EXPECT_EQ(lastTextColour(), skill->colour & 0xFFFFFF);
    } else {
      EXPECT_EQ(texts(), texts0);
    }
    EXPECT_EQ(effectsShowing(blocked), dust + 1);
    EXPECT_EQ(target->hp, target->maxHp());
    EXPECT_EQ(target->state, game_Unit::kIdle) << "a blocked shot does not hurt";
  }
}

// Damage of -4 still lowers hp by 4; only the troop is also marked as `damaged`.
TEST_F(ProjectileTest, NegativeDamageAlsoDamagesTheTargetUnlessALeaderOrSpecial) {
  game_Unit__ref shooter = summon(kSoldier1, 1);
  const struct { const char* what; game_Unit__ref target; bool damaged; } cases[] = {
      {"a troop", summon(kSoldier0, 0), true},
      {"a leader", battle->leader0, false},
      {"the special kind", summon(kSecondUnit, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const jint hp = c.target->hp;
    flyOut(shooter->fireWeapon(c.target, -4, 0));
    EXPECT_EQ(c.target->hp, hp - 4);
    EXPECT_EQ(c.target->damaged, c.damaged);
  }
}

TEST_F(ProjectileTest, LeaderHitsAndTheFirstShotAtADoomedUnitGiveExperience) {
  game_Unit__ref shooter = summon(kSoldier1, 1);
  // Checked first, because the expected gains below assume this value.
  ASSERT_EQ(shooter->stats->stat7, 0);
  flyOut(shooter->fireWeapon(battle->leader0, 7, 0));
  EXPECT_EQ(shooter->pendingGain, 70) << "ten per point on a leader";

  // The kill bonus is paid only for shot index 0: 60 for a level 1 target and 240 for a level 3
  // target, and nothing for index 1.
  const struct { jint shotIndex; jint level; jint gain; } kills[] = {{0, 1, 60}, {1, 1, 0}, {0, 3, 240}};
  for (const auto& k : kills) {
    SCOPED_TRACE(std::to_string(k.shotIndex) + "/" + std::to_string(k.level));
    game_Unit__ref target = summon(kSoldier0, 0);
    target->level = k.level;
    target->doomed = true;
    shooter->pendingGain = 0;
    game_Projectile__ref shot = shooter->fireWeapon(target, 1, 0);
    // Set after firing but before arrival, which is when the bonus is decided.
    shot->shotIndex = k.shotIndex;
    flyOut(shot);
    EXPECT_EQ(shooter->pendingGain, k.gain);
    battle->removeEntity(target);
  }
  // A dead leader still pays for the hit; a dead doomed unit still pays its bonus.
  game_Unit__ref dead = summon(kSoldier0, 0);
  dead->doomed = true;
  game_Projectile__ref late = shooter->fireWeapon(dead, 3, 0);
  // The target dies before the shot lands, and the arrival still pays 30.
  dead->takeDamage(dead->hp);
  shooter->pendingGain = 0;
  flyOut(late);
  EXPECT_EQ(shooter->pendingGain, 30);
}

TEST_F(ProjectileTest, ABeamsPeriodicEffectComesAndGoesOnlyOnALivingTarget) {
  game_Unit__ref mage = summon(kMage0, 0);
  ASSERT_FALSE(mage->weapon->isMoving());
  // The periodic effect while the beam is in flight: 35 for damage 0, 39 for damage -3 and 0 for
  // damage 5.
  const struct { jint damage; jint during; } cases[] = {{0, 35}, {-3, 39}, {5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    game_Unit__ref target = summon(kSoldier1, 1);
    game_Projectile__ref beam = mage->fireWeapon(target, c.damage, 0);
    frames(1);
    EXPECT_EQ(target->periodicEffect, c.during);
    EXPECT_EQ(target->sprite->getSpriteSet()->index, target->distressAnimation);
    ASSERT_TRUE(beam->startEffect && beam->endEffect);
    game_Effect__ref start = beam->startEffect;
    game_Effect__ref end = beam->endEffect;
    EXPECT_TRUE(start->isAdded() && end->isAdded());
    EXPECT_EQ(start->getSprite()->scaleX, beam->beamScale);
    flyOut(beam);
    EXPECT_FALSE(start->isAdded() || end->isAdded());
    // A beam that damaged keeps the target's distress; the others end it.
    EXPECT_EQ(target->periodicEffect, c.damage < 0 ? game_Unit::kDistressEffect : -1);
    battle->removeEntity(target);
  }
  // A target that is already dead gets no periodic effect, either while the beam flies or after
  // it.
  game_Unit__ref dead = summon(kSoldier1, 1);
  dead->takeDamage(dead->hp);
  game_Projectile__ref beam = mage->fireWeapon(dead, 0, 0);
  frames(1);
  EXPECT_EQ(dead->periodicEffect, -1);
  flyOut(beam);
  EXPECT_EQ(dead->periodicEffect, -1);
}

TEST_F(ProjectileTest, AResizeInFlightMovesTheShotWithTheScreen) {
  game_Unit__ref shooter = summon(kSoldier0, 0);
  game_Unit__ref target = summon(kSoldier1, 1);
  game_Projectile__ref missile = shooter->fireWeapon(target, 1, 0);
  game_Unit__ref mage = summon(kMage0, 0);
  game_Projectile__ref beam = mage->fireWeapon(target, 1, 0);
  frames(3);
  ASSERT_TRUE(missile->isAdded() && beam->isAdded());
  // The beam's `vx` holds the x of its far end, and it is scaled like a position.
  const jint x = missile->x, vx = missile->vx, y = missile->y;
  const jint endX = beam->vx;
  const jint beamWidth = beam->sprite->scaleX;
  resizeTo(1280, 600, false);
  // Each product is taken in 64 bits so that a large coordinate times 1280 cannot overflow `jint`
  // before the division; y is left unchanged.
  EXPECT_EQ(missile->x, static_cast<jint>(int64_t{x} * 1280 / 1024));
  EXPECT_EQ(missile->vx, static_cast<jint>(int64_t{vx} * 1280 / 1024));
  EXPECT_EQ(missile->y, y);
  EXPECT_EQ(missile->sprite->x, missile->x);
  EXPECT_EQ(beam->vx, static_cast<jint>(int64_t{endX} * 1280 / 1024));
  // Stretched again over its new length (a 256-pixel image).
  const double length = std::hypot(static_cast<double>(beam->vx - beam->x),
                                   static_cast<double>(beam->vy - beam->y));
  // The allowed difference of 2 covers rounding in the rescale.
  EXPECT_NEAR(beam->sprite->scaleX, length / 256, 2);
  EXPECT_GT(beam->sprite->scaleX, beamWidth) << "the screen grew wider";
  flyOut(missile);
  flyOut(beam);
}

}  // namespace
}  // namespace ovix_test
