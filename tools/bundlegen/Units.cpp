// The demo's fighters: per side four leader looks and three troops of types 1-3, the
// second unit, the weapons they fire (missiles and a beam) and the projectiles the
// battle's reel actions fire (chain bolts, a sweeping beam and a missile). Every unit
// wears its design's figure (DemoNumbers.h) facing its side's way.
#include <string>

#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::ProjectileRecord;
using ovix_bundle::UnitRecord;

ProjectileRecord missile(int pixelsPerFrame) {
  return {.flightAnimation = kAnimMissile,
          .launchEffect = kAnimHitSpark,
          .impactEffect = kAnimRingBurst,
          .blockedEffect = kAnimDustPuff,
          .speed = pixelsPerFrame * kOne};
}

ProjectileRecord beam(int frames) {
  return {.flightAnimation = kAnimBeam,
          .launchEffect = kAnimBeamGlow,
          .impactEffect = kAnimBeamGlow,
          .speed = -frames * kOne,
          .beamScale = kOne};
}

UnitRecord unit(int type, int side, int design, int weapon, int32_t effectScale) {
  const auto id = [&](int which) { return figureAnimation(design, side, which); };
  return {.type = type,
          .side = side,
          .baseAnimation = id(kFigureIdle),
          .idleAnimations = {id(kFigureIdleVariant)},
          .hurtAnimations = {id(kFigureHurt)},
          .attackAnimations = {id(kFigureAttack)},
          .distressAnimation = id(kFigureDistress),
          .deathAnimation = id(kFigureDeath),
          .burstEffect = kAnimRingBurst,
          .effectScale = effectScale,
          .headPart = figureHeadPart(),
          .bodyPart = figureBodyPart(),
          .weapon = weapon};
}

}  // namespace

void addUnits(ovix_bundle::GameTable& table) {
  // The reel actions' projectiles: chain bolts by combo, the sweep, the missile.
  for (int combo = 0; combo < 3; ++combo) {
    table.place(65 + combo, missile(14 + 2 * combo), "chain bolt " + std::to_string(combo));
  }
  table.place(68, beam(24), "sweep beam");
  table.place(72, missile(10), "reel missile");
  // The units' weapons.
  const int orb = table.allocate(missile(8), "leader's orb");
  const int arrow = table.allocate(missile(12), "troop's arrow");
  const int ray = table.allocate(beam(20), "mage's ray");
  const int troopWeapons[3] = {arrow, arrow, ray};
  for (int side = 0; side < 2; ++side) {
    const int leaders = side == 0 ? 79 : 86;
    for (int look = 0; look < 4; ++look) {
      table.place(leaders + look, unit(0, side, look, orb, kOne + kOne / 2),
                  "leader look " + std::to_string(look) + " of side " + std::to_string(side));
    }
    for (int type = 1; type <= 3; ++type) {
      table.place(leaders + 3 + type, unit(type, side, 3 + type, troopWeapons[type - 1], kOne),
                  "troop of type " + std::to_string(type) + " of side " + std::to_string(side));
    }
  }
  table.place(73, unit(6, 0, kSecondUnitDesign, orb, kOne), "second unit");
}

}  // namespace ovix_bundlegen
