// The units' exchange of fire that resolves a turn, the reset at its end, and what a
// unit's death costs: a leader's brings the strike down on its side, a ranked unit's
// costs its living leader a fifth of the unit's maximum hit points.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Sort.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"

namespace {

constexpr jint kSpecialType = 6;
constexpr jint kStrikeDamage = 100;

// Skills a volley asks: extra shot (type 1), blocking (type 2 and 6 targets), heavier
// shots (type 3).
constexpr jint kExtraShotSkill = 1;
constexpr jint kBlockSkill = 2;
constexpr jint kHeavySkill = 3;
constexpr jint kSpecialBlockSkill = 6;

jint attackOf(const game_Unit& unit) {
  return game_BattleScreen::saturate(int64_t{unit.stats ? unit.stats->stat2 : 0} +
                                     unit.attackBonus);
}

// The side whose layout places the position as its leader's; -1 when neither does.
jint leaderSideOf(const game_BattleLayout__array__ref& layouts,
                  const game_LayoutPosition__ref& position) {
  if (!layouts || !position) return -1;
  for (jint s = 0; s < layouts->length; ++s) {
    if (game_BattleLayout::leaderPosition(layouts->data[s]) == position) return s;
  }
  return -1;
}

}  // namespace

bool game_BattleScreen::isStanding(const game_Unit__ref& unit) {
  return unit && unit->drawId != 0 && !unit->isDead();
}

game_Unit& game_BattleScreen::unitIn(const java_lang_Object__array__ref& units, jint i) {
  return *static_cast<game_Unit*>(units->data[i].get());
}

// ---- Resolution -----------------------------------------------------------------------------

void game_BattleScreen::resolveTurn() {
  // No unit fires before the first change of side, nor after three equal symbols.
  if (turnCount == repeatTurns || isJackpot()) {
    state = kResolutionDelay;
    delay = 0;
    return;
  }
  for (jint i = 0; i < projectileCount; ++i) projectiles->data[i] = nullptr;
  projectileCount = 0;
  unitsFire(sideToMove, 1 - sideToMove, doubleShot ? 1 : 0);
  unitsFire(1 - sideToMove, sideToMove, 0);
  if (projectileCount == 0) {
    delay = 20;
  } else {
    // Shots at special units land before every other shot of the resolution.
    jint first = 0;
    for (jint i = 0; i < projectileCount; ++i) {
      const auto& shot = *static_cast<game_Projectile*>(projectiles->data[i].get());
      if (shot.target && shot.target->type == kSpecialType) {
        first = std::max(first, shot.totalTime());
      }
    }
    jint longest = 0;
    for (jint i = 0; i < projectileCount; ++i) {
      auto& shot = *static_cast<game_Projectile*>(projectiles->data[i].get());
      if (!shot.target || shot.target->type != kSpecialType) {
        shot.delay = saturate(int64_t{shot.delay} + first);
      }
      longest = std::max(longest, shot.totalTime());
    }
    delay = saturate(int64_t{longest} + 20);
  }
  state = kResolutionDelay;
}

void game_BattleScreen::unitsFire(jint side, jint targetSide, jint extra) {
  const game_BattleLayout__ref& them = layouts->data[targetSide];
  const jint a = game_BattleLayout::collectOccupants(layouts->data[side], actingUnits);
  const jint b = game_BattleLayout::collectOccupants(them, otherUnits);
  const game_Unit__ref leader = game_BattleLayout::leader(them);
  const game_Unit__ref second = game_BattleLayout::second(them);
  for (jint i = 0; i < a; ++i) {
    game_Unit& unit = unitIn(actingUnits, i);
    unit.sortKey = saturate(-int64_t{attackOf(unit)});
  }
  for (jint i = 0; i < b; ++i) {
    // The most dangerous for the health it has left first.
    game_Unit& unit = unitIn(otherUnits, i);
    const int64_t shots = unit.stats ? unit.stats->stat1 : 0;
    const int64_t max = unit.maxHp();
    unit.sortKey = unit.hp == 0 ? 0 : saturate(-(shots * attackOf(unit) * max / unit.hp));
  }
  ovix_Sort::sortRange(ovix_Object__ref(this), actingUnits, 0, a);
  ovix_Sort::sortRange(ovix_Object__ref(this), otherUnits, 0, b);
  game_Player& shooters = *sides->data[side];
  game_Player& targets = *sides->data[targetSide];
  for (jint i = 0; i < a; ++i) {
    const auto unit = ref_cast<game_Unit__ref>(actingUnits->data[i]);
    if (unit->damaged || !unit->stats) continue;
    jint shots = unit->stats->stat1;
    jint u = attackOf(*unit);
    if (shots <= 0 || u < 1) continue;
    if (unit->type == 1) {
      const game_SkillDef__ref skill = game_SkillDef::get(kExtraShotSkill);
      if (shooters.tickSkill(skill)) {
        unit->showFloatingText2(ovix_Object::translate(skill->text2), skill->colour);
        ++shots;
      }
    } else if (unit->type == 3) {
      const game_SkillDef__ref skill = game_SkillDef::get(kHeavySkill);
      if (shooters.tickSkill(skill)) {
        unit->showFloatingText2(ovix_Object::translate(skill->text2), skill->colour);
        u = saturate(int64_t{u} * 135 / 100);
      }
    }
    const bool flying = unit->weapon && unit->weapon->isMoving();
    const jint volley = saturate(int64_t{shots} * (extra + 1));
    for (jint k = 0; k < volley; ++k) {
      const game_Unit__ref target = chooseTarget(leader, second, otherUnits, b);
      if (!target) break;
      if (flying) {
        // A blocked shot still flies; the unit's later shots of the turn carry nothing.
        const bool blocked =
            (target->type == 2 && targets.tickSkill(game_SkillDef::get(kBlockSkill))) ||
            (target->type == kSpecialType &&
             targets.tickSkill(game_SkillDef::get(kSpecialBlockSkill)));
        if (blocked) u = 0;
      }
      target->pendingDamage = saturate(int64_t{target->pendingDamage} + u);
      target->doomed = target->pendingDamage >= target->hp;
      game_Projectile__ref shot = unit->fireWeapon(target, u, saturate(int64_t{k} * kShotSpacing));
      if (!shot) continue;
      shot->shotIndex = k;
      // Shots are data (doubled by the item), so the list grows as far as they need.
      if (projectileCount == projectiles->length) {
        auto larger = newObjectArray(std::max(64, projectiles->length * 2));
        for (jint j = 0; j < projectileCount; ++j) {
          larger->data[j] = std::move(projectiles->data[j]);
        }
        projectiles = larger;
      }
      projectiles->data[projectileCount++] = shot;
    }
  }
}

game_Unit__ref game_BattleScreen::chooseTarget(const game_Unit__ref& leader,
                                               const game_Unit__ref& second,
                                               const java_lang_Object__array__ref& units,
                                               jint count) {
  if (second && second->pendingDamage < second->hp) return second;
  for (jint i = 0; i < count; ++i) {
    game_Unit& unit = unitIn(units, i);
    if (unit.pendingDamage < unit.hp) return ref_cast<game_Unit__ref>(units->data[i]);
  }
  return leader;
}

// ---- End of a turn --------------------------------------------------------------------------

void game_BattleScreen::endTurnReset(bool again) {
  if (!again) doubleShot = 0;
  jint n = game_BattleLayout::collectAll(layouts->data[sideToMove], actingUnits);
  resetUnits(actingUnits, n, again);
  n = game_BattleLayout::collectAll(layouts->data[1 - sideToMove], otherUnits);
  resetUnits(otherUnits, n, again);
}

void game_BattleScreen::resetUnits(const java_lang_Object__array__ref& units, jint count,
                                   bool keep) {
  for (jint i = 0; i < count; ++i) {
    game_Unit& unit = unitIn(units, i);
    unit.pendingDamage = 0;
    unit.doomed = false;
    if (!keep) unit.attackBonus = 0;
    unit.flushGainText();
  }
}

// ---- Deaths ---------------------------------------------------------------------------------

void game_BattleScreen::cheerSide(jint side) {
  // Walks the positions rather than a scratch array: a death can come while an action
  // walks one of those.
  const game_LayoutPosition__array__ref& positions = layouts->data[side]->positions;
  for (jint i = 0; i < positions->length; ++i) {
    if (game_Unit__ref unit = positions->data[i]->occupant) unit->startAttack();
  }
}

void game_BattleScreen::onLeaderKilled(const game_Unit__ref& unit) {
  if (!layouts) return;
  // The leader's own position tells its side; its occupant is already cleared.
  jint side = leaderSideOf(layouts, unit->position);
  if (side < 0) side = unit->side == 1 ? 1 : 0;
  cheerSide(1 - side);
  if (strikeEffect->drawId != 0) return;
  const jint x = unit->position ? unit->position->screenX >> 16 : unit->x >> 16;
  strikeEffect->launch(side, x, screenHeight - 60, 0, kStrikeDamage);
  addEntity(strikeEffect);
  state = kStrike;
}

void game_BattleScreen::onUnitKilled(const game_Unit__ref& unit) {
  if (!layouts || !unit->position) return;
  const jint side = unit->position->ownerSide;
  if (side < 0 || side >= layouts->length) return;
  // Only a living leader pays: the unit may die after its leader (the strike a leader's
  // death launches, a volley's last shots).
  const game_Unit__ref leader = game_BattleLayout::leader(layouts->data[side]);
  if (!isStanding(leader)) return;
  leader->takeDamage(unit->maxHp() / 5);
}

jint game_BattleScreen::compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  // equals and the engine's lists compare other objects through this slot too.
  if (!isInstanceOf<game_Unit>(a) || !isInstanceOf<game_Unit>(b)) {
    return ovix_Displayable::compare(a, b);
  }
  // Keys are saturated ints: their difference is taken in 64 bits, then only its sign.
  const int64_t d = int64_t{static_cast<game_Unit*>(a.get())->sortKey} -
                    static_cast<game_Unit*>(b.get())->sortKey;
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}
