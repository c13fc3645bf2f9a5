// The actions of the twelve reel symbols and of the four usable items, performed by the
// side to move, and the unit routines they share: making, summoning and upgrading units
// and changing their attack. Each action only sets up the waiting state that follows it.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Sort.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/RectFP.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/BattleTrace.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"

namespace {

// Each reel symbol or item action gathers the occupants of one side's layout into the shared
// otherUnits or actingUnits arrays, orders them by sortKey through ovix_Sort::sortRange in
// ascending key order, then picks targets and fires projectiles, spawns effects or changes units.
// performSymbol routes symbols 0 to 11 and useItem routes item kinds 11 to 14. Stats come from
// sideAction or sideItem through statsOf, so a missing definition acts as all zeros, and products
// and sums of stats pass through saturate to stay inside the jint range. Each action ends by
// setting state and, in most cases, delay.
constexpr jint kEffectLayer = 7;
constexpr jint kTakeoverMarker = 20;
constexpr jint kStrikeMarker = 33;
constexpr jint kDoubleShotMarker = 36;
constexpr jint kChainBolt = 65;
constexpr jint kSweepBolt = 68;
constexpr jint kMissile = 72;
constexpr jint kSecondUnit = 73;
// Indexed by symbol minus 6, so symbol 6 uses the first entry and symbol 11 the sixth.
constexpr jint kUnitPrototypes[] = {83, 84, 85, 90, 91, 92};
constexpr jint kMissileShot = 7;
constexpr jint kChainShot = 8;
constexpr jint kSweepShot = 9;
constexpr jint kTakeoverSound = 163;
constexpr jint kAttackSound = 147;
constexpr jint kDoubleShotSound = 180;
// The wait after the unit symbols, the second-unit symbol and the summon, double-shot and heal
// items.
constexpr jint kActionDelay = 36;
constexpr jint kAttackTextColour = 0xFFFF00;

// Skills whose timers the actions advance.
constexpr jint kAttackSkill = 5;
constexpr jint kMissileSkill = 7;
constexpr jint kChainSkill = 8;

// The definition's stats, all 0 for a definition that damaged data left out.
const game_KindDef& statsOf(const game_KindDef__ref& definition) {
  // A single default instance, so the returned reference stays valid after the call.
  static const game_KindDef none;
  return definition ? *definition : none;
}

// A unit that has just arrived: made this turn, at the level, without experience.
void enlist(game_Unit& unit, jint turn, jint level) {
  unit.creationTurn = turn;
  unit.baseLevel = level;
  unit.xp = 0;
  // The level is updated only after the base level and experience are set, so the update sees the
  // new values.
  unit.updateLevel(false);
}

// Spawns the animation at the centre of the unit's body rectangle on the effect layer, with no
// owner; only the double-shot item uses it.
void spawnAtBody(game_Unit& unit, jint animation) {
  const ovix_RectFP__ref body = unit.getBodyRect();
  game_Effect::spawn(animation, body->getCenterX(), body->getCenterY(), kEffectLayer, 0);
}

// A reel-action projectile from the prototype at the entry, prepared and added; its total
// frames, or -1 when the entry holds no projectile.
jint fireShot(game_BattleScreen& battle, jint entry, jint kind, jint combo,
              const game_Unit__ref& from, const game_Unit__ref& to, jint amount, jint start) {
  const ovix_Loadable__ref prototype = game_Util::objectAt(entry);
  // Returns -1 when either unit is missing or the entry is not a projectile, and callers treat a
  // negative total as nothing fired: the chain stops, the sweep clamps it to 0 and the missiles
  // keep their maximum at 0.
  if (!from || !to || !isInstanceOf<game_Projectile>(prototype)) return -1;
  // Each shot is a clone, so the prototype at the entry is never changed.
  auto shot = ref_cast<game_Projectile__ref>(prototype->clone());
  const jint total = shot->apply(kind, combo, from, to, amount, start);
  battle.addEntity(shot);
  return total;
}

}  // namespace

// Clamps a 64-bit intermediate into the jint range: 3000000000 becomes 2147483647 and -3000000000
// becomes -2147483648.
jint game_BattleScreen::saturate(int64_t v) noexcept {
  return static_cast<jint>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// ---- Dispatch -----------------------------------------------------------------------------

bool game_BattleScreen::performSymbol(jint symbol, jint combo) {
  // Returns false for any symbol outside 0 to 11; otherwise it returns the action's own result,
  // which is false only when take-over or attack change has nothing to act on.
  switch (symbol) {
    case 0:
      return symbolTakeOver(combo);
    case 1:
      return symbolAttack(combo);
    case 2:
      return symbolSecond(combo);
    case 3:
      return symbolMissiles(combo);
    case 4:
      return symbolChain(combo);
    case 5:
      // A sweep started from the reel is never a repeat; the flag ends up in sweepRepeat.
      return symbolSweep(combo, false);
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      return symbolUnit(symbol, combo);
    default:
      return false;
  }
}

// ---- Units ----------------------------------------------------------------------------------

game_Unit__ref game_BattleScreen::createUnit(jint index) {
  // Returns null when the entry is not a unit; template_ keeps the prototype so
  // findUnitOfPrototype and symbolUnit can match units by identity.
  const ovix_Loadable__ref prototype = game_Util::objectAt(index);
  if (!isInstanceOf<game_Unit>(prototype)) return nullptr;
  auto unit = ref_cast<game_Unit__ref>(prototype->clone());
  unit->template_ = prototype;
  // The clone joins a battle only when an instance exists, and it is returned either way.
  if (game_BattleScreen__ref battle = instance) battle->addEntity(unit);
  return unit;
}

game_Unit__ref game_BattleScreen::summonUnit(jint index, jint side) {
  // The room is looked for first: with none, no unit is made at all.
  const ovix_Loadable__ref prototype = game_Util::objectAt(index);
  if (!isInstanceOf<game_Unit>(prototype)) return nullptr;
  // The cast holds because the prototype was just checked to be a unit; its type selects the kind
  // of free position needed.
  const jint key = static_cast<game_Unit*>(prototype.get())->type;
  const game_LayoutPosition__ref position =
      game_BattleLayout::freePosition(layouts->data[side], key);
  if (!position) return nullptr;
  game_Unit__ref unit = createUnit(index);
  // Placed with 1 on every side, unlike symbolSecond, which passes -1 for side 0.
  unit->placeAt(position, 1);
  return unit;
}

game_Unit__ref game_BattleScreen::findUnitOfPrototype(jint index,
                                                      const java_lang_Object__array__ref& units,
                                                      jint count) {
  const ovix_Loadable__ref prototype = game_Util::objectAt(index);
  if (!prototype) return nullptr;
  for (jint i = 0; i < count; ++i) {
    // Matches by identity of the prototype object, so only units cloned from this exact entry
    // count.
    if (unitIn(units, i).template_ == prototype) return ref_cast<game_Unit__ref>(units->data[i]);
  }
  return nullptr;
}

void game_BattleScreen::upgradeUnit(const game_Unit__ref& unit, const game_KindDef__ref& definition,
                                    jint combo) {
  // A damaged unit is returned to idle before its level changes.
  if (unit->damaged) unit->resetToIdle();
  // The base level only rises: at level 1 with combo 2 it becomes 2, and at level 3 with combo 2
  // it is left alone.
  if (unit->level < combo) unit->baseLevel = combo;
  levelUpOrRepair(unit, definition);
}

void game_BattleScreen::levelUpOrRepair(const game_Unit__ref& unit,
                                        const game_KindDef__ref& definition) {
  // A true result from updateLevel shows the level-up notice; otherwise the unit is repaired by
  // the definition's stat3 and the repair notice is shown.
  if (unit->updateLevel(true)) {
    showNotice(ovix_Object::translate(strings::levelUpText), 30);
  } else {
    showNotice(ovix_Object::translate(strings::repairText), 30);
    unit->heal(statsOf(definition).stat3);
  }
}

void game_BattleScreen::changeAttack(const java_lang_Object__array__ref& units, jint count,
                                     jint percent, const java_lang_String__ref& label,
                                     jint effect) {
  for (jint i = 0; i < count; ++i) {
    game_Unit& unit = unitIn(units, i);
    // v is in hundredths of a point: percent 25 on stat2 10 gives 250, so +2 attack and the text
    // "+2 label"; -25 gives -250, so -2, with the minus supplied by appendInt.
    const jint v = saturate(int64_t{percent} * statsOf(unit.stats).stat2);
    // Less than a whole point of attack is dropped without a word.
    if (v > -100 && v < 100) continue;
    unit.attackBonus = saturate(int64_t{unit.attackBonus} + v / 100);
    // A shared buffer, cleared for each unit before its text is built.
    const ovix_StringBuilder__ref& text = game_Util::sharedText;
    text->clear();
    if (v >= 100) text->appendChar(u'+');
    text->appendInt(v / 100);
    text->appendChar(u' ');
    text->appendString(label);
    unit.showFloatingText(text, kAttackTextColour);
    unit.spawnEffectAtBody(effect, 0);
  }
}

// ---- Symbol 0: take-over ------------------------------------------------------------------

bool game_BattleScreen::symbolTakeOver(jint combo) {
  // The candidates are the opponent's occupants; with none, nothing happens and the symbol fails.
  const jint n = game_BattleLayout::collectOccupants(layouts->data[1 - sideToMove], otherUnits);
  if (n == 0) return false;
  jint damagedCount = 0;
  for (jint i = 0; i < n; ++i) {
    game_Unit& unit = unitIn(otherUnits, i);
    if (unit.damaged) {
      // Damaged units get the lowest key, so they sort to the front; undamaged ones follow in
      // rising hp plus 100 per level.
      unit.sortKey = -1000;
      ++damagedCount;
    } else {
      unit.sortKey = saturate(int64_t{unit.hp} + int64_t{100} * unit.level);
    }
  }
  ovix_Sort::sortRange(ovix_Object__ref(this), otherUnits, 0, n);
  // Combo 0 picks the weakest undamaged unit, combo 1 the middle of the undamaged ones, and any
  // higher combo the strongest; when all are damaged, combo 0 takes index 0 and combo 1 takes n/2.
  // For example, n 6 with 2 damaged gives index 2, 4 and 5.
  jint pick = n - 1;
  if (combo == 0) {
    pick = damagedCount < n ? damagedCount : 0;
  } else if (combo == 1) {
    pick = damagedCount < n ? (n + damagedCount) / 2 : n / 2;
  }
  // Keeps the pick inside the list whatever the combo and counts.
  pick = std::clamp(pick, 0, n - 1);
  const auto candidate = ref_cast<game_Unit__ref>(otherUnits->data[pick]);
  const game_LayoutPosition__ref room =
      game_BattleLayout::freePosition(layouts->data[sideToMove], candidate->type);
  // Room on the mover's side is checked before any effect is spawned, so a failed take-over leaves
  // no marker.
  if (!room) return false;
  const ovix_RectFP__ref body = candidate->getBodyRect();
  takeoverEffect = game_Effect::spawn(kTakeoverMarker, body->getCenterX(), body->getCenterY(),
                                      kEffectLayer, 0);
  // The chance grows with the number of opponent units: 4 units at stat6 10 give 40, cut to 30 for
  // a computer side.
  int64_t chance = int64_t{n} * statsOf(sideAction(sideToMove, 0, combo)).stat6;
  if (currentSide->computer) chance = chance * 75 / 100;
  takeoverChance = saturate(chance);
  takeoverUnit = candidate;
  takeoverPosition = room;
  game_Util::playSound(kTakeoverSound);
  state = kTakeoverDelay;
  // 20 frames at combo 0, 40 at combo 1, 60 at combo 2.
  delay = combo * 20 + 20;
  return true;
}

// ---- Symbol 1: attack change --------------------------------------------------------------

bool game_BattleScreen::symbolAttack(jint combo) {
  const jint own = game_BattleLayout::collectOccupants(layouts->data[sideToMove], actingUnits);
  const jint others =
      game_BattleLayout::collectOccupants(layouts->data[1 - sideToMove], otherUnits);
  // Fails only when both sides are empty; one empty side simply gets no change.
  if (own == 0 && others == 0) return false;
  java_lang_String__ref label = ovix_Object::translate(strings::attackChangeText);
  jint factor = 1;
  jint enemyEffect = 10;
  jint ownEffect = 12;
  const game_SkillDef__ref skill = game_SkillDef::get(kAttackSkill);
  // When the skill's timer fires, both amounts double and the skill's own text and the second pair
  // of effects are used.
  if (currentSide->tickSkill(skill)) {
    label = ovix_Object::translate(skill->text2);
    factor = 2;
    enemyEffect = 11;
    ownEffect = 13;
  }
  const game_KindDef& d = statsOf(sideAction(sideToMove, 1, combo));
  // The mover's units gain factor times stat4 percent and the opponent's lose factor times stat5
  // percent, each scaled by the unit's own stat2 in changeAttack.
  changeAttack(actingUnits, own, saturate(int64_t{factor} * d.stat4), label, ownEffect);
  changeAttack(otherUnits, others, saturate(-(int64_t{factor} * d.stat5)), label, enemyEffect);
  game_Util::playSound(kAttackSound);
  state = kResultDelay;
  delay = 20;
  return true;
}

// ---- Symbol 2: the second unit ------------------------------------------------------------

bool game_BattleScreen::symbolSecond(jint combo) {
  const game_LayoutPosition__ref position =
      game_BattleLayout::secondPosition(layouts->data[sideToMove]);
  // An occupant has its base level raised to at least combo and is then levelled up or repaired;
  // an empty position gets a new unit from the second-unit entry.
  if (game_Unit__ref unit = position->occupant) {
    unit->baseLevel = std::max(combo, unit->baseLevel);
    levelUpOrRepair(unit, sideAction(sideToMove, 2, combo));
  } else if (game_Unit__ref made = createUnit(kSecondUnit)) {
    // Side 0 places the unit with -1 and side 1 with 1.
    made->placeAt(position, sideToMove == 0 ? -1 : 1);
    enlist(*made, turnCount, combo);
  }
  // The symbol succeeds even when the unit could not be made.
  state = kResultDelay;
  delay = kActionDelay;
  return true;
}

// ---- Symbol 3: missiles -------------------------------------------------------------------

bool game_BattleScreen::symbolMissiles(jint combo) {
  const game_BattleLayout__ref& them = layouts->data[1 - sideToMove];
  const jint m = game_BattleLayout::collectOccupants(them, otherUnits);
  for (jint i = 0; i < m; ++i) {
    game_Unit& unit = unitIn(otherUnits, i);
    const game_KindDef& s = statsOf(unit.stats);
    // Undamaged units first, each group strongest first.
    unit.sortKey = saturate(-(int64_t{s.stat1} * s.stat2) - (unit.damaged ? 0 : 65536));
  }
  ovix_Sort::sortRange(ovix_Object__ref(this), otherUnits, 0, m);
  const game_Unit__ref own = game_BattleLayout::leader(layouts->data[sideToMove]);
  // One missile more than the combo, two more when the skill fires.
  jint missiles = combo + 1;
  const game_SkillDef__ref skill = game_SkillDef::get(kMissileSkill);
  if (currentSide->tickSkill(skill)) {
    if (own) own->showFloatingText2(ovix_Object::translate(skill->text2), skill->colour);
    missiles = combo + 2;
  }
  // The damage each missile carries, passed negated to the shot.
  const jint e = statsOf(sideAction(sideToMove, 3, combo)).stat2;
  // The targets in order: the second as often as it takes to destroy it, the units once
  // each, then the leader for what is left.
  jint targets = 0;
  const auto aim = [&](const game_Unit__ref& u) {
    // actingUnits serves as the target list here and is never written past its length.
    if (targets < actingUnits->length) actingUnits->data[targets++] = u;
  };
  if (game_Unit__ref second = game_BattleLayout::second(them)) {
    // A ceiling division: hp 25 against 10 per missile needs 3 missiles; with no damage per
    // missile the second is skipped.
    const int64_t repeats = e > 0 ? (int64_t{second->hp} + e - 1) / e : 0;
    for (jint i = 0; i < repeats && targets < missiles; ++i) aim(second);
  }
  for (jint i = 0; i < m && targets < missiles; ++i) aim(ref_cast<game_Unit__ref>(otherUnits->data[i]));
  // Whatever missiles remain all go to the leader.
  if (game_Unit__ref leader = game_BattleLayout::leader(them)) {
    while (targets < missiles && targets < actingUnits->length) aim(leader);
  }
  jint longest = 0;
  for (jint j = 0; j < targets; ++j) {
    const auto target = ref_cast<game_Unit__ref>(actingUnits->data[j]);
    // Shot j starts j times kShotSpacing frames in, and longest keeps the latest end of all shots.
    longest = std::max(longest, fireShot(*this, kMissile, kMissileShot, combo, own, target,
                                         saturate(-int64_t{e}), j * kShotSpacing));
  }
  // The borrowed slots are emptied so the shared array keeps no targets alive.
  for (jint j = 0; j < targets; ++j) actingUnits->data[j] = nullptr;
  // The wait covers the last shot to land plus 20 frames.
  delay = longest + 20;
  state = kResultDelay;
  return true;
}

// ---- Symbol 4: chain ----------------------------------------------------------------------

bool game_BattleScreen::symbolChain(jint combo) {
  const game_BattleLayout__ref& them = layouts->data[1 - sideToMove];
  jint n = game_BattleLayout::collectOccupants(them, otherUnits);
  for (jint i = 0; i < n; ++i) {
    game_Unit& unit = unitIn(otherUnits, i);
    // Higher level sorts first, then more hp: level 2 with hp 30 gives -542, ahead of level 1 with
    // hp 200 at -456.
    unit.sortKey = saturate(-int64_t{unit.hp} - int64_t{unit.level} * 256);
  }
  ovix_Sort::sortRange(ovix_Object__ref(this), otherUnits, 0, n);
  // The list holds 13 positions at most, so the leader and the second always fit.
  if (game_Unit__ref leader = game_BattleLayout::leader(them)) {
    // The leader is hit last, after every other unit.
    if (n < otherUnits->length) otherUnits->data[n++] = leader;
  }
  if (game_Unit__ref second = game_BattleLayout::second(them)) {
    if (n < otherUnits->length) {
      // Shifting every entry up one puts the second in front, so it is hit first.
      for (jint i = n; i > 0; --i) otherUnits->data[i] = std::move(otherUnits->data[i - 1]);
      otherUnits->data[0] = second;
      ++n;
    }
  }
  // The pool is the total damage shared out along the chain.
  jint pool = statsOf(sideAction(sideToMove, 4, combo)).stat2;
  const game_Unit__ref own = game_BattleLayout::leader(layouts->data[sideToMove]);
  const game_SkillDef__ref skill = game_SkillDef::get(kChainSkill);
  if (currentSide->tickSkill(skill)) {
    if (own) own->showFloatingText2(ovix_Object::translate(skill->text2), skill->colour);
    // The skill adds a fifth: a pool of 50 becomes 60.
    pool = saturate(int64_t{pool} * 120 / 100);
  }
  jint arrival = 0;
  bool fired = false;
  for (jint i = 0; i < n && pool > 0; ++i) {
    const auto target = ref_cast<game_Unit__ref>(otherUnits->data[i]);
    // Each target takes at most its hp: a pool of 60 over hp 25 and 40 deals 25, then 35, and then
    // stops.
    const jint amount = std::min(target->hp, pool);
    // The bolt's entry depends on the combo, clamped so combo 0, 1 and 2 and above use kChainBolt,
    // kChainBolt plus 1 and kChainBolt plus 2.
    const jint total = fireShot(*this, kChainBolt + std::clamp(combo, 0, 2), kChainShot, combo,
                                own, target, amount, arrival);
    if (total < 0) break;
    arrival = total;
    fired = true;
    pool -= amount;
  }
  // With no bolt fired, the wait is just 20 frames.
  delay = (fired ? arrival : 0) + 20;
  state = kResultDelay;
  return true;
}

// ---- Symbol 5: sweep ----------------------------------------------------------------------

bool game_BattleScreen::symbolSweep(jint combo, bool repeat) {
  const game_BattleLayout__ref& them = layouts->data[1 - sideToMove];
  jint n = game_BattleLayout::collectOccupants(them, otherUnits);
  for (jint i = 0; i < n; ++i) {
    game_Unit& unit = unitIn(otherUnits, i);
    // The unit with the greatest maximum hp sorts first and becomes the target; with no occupants
    // the leader is the target.
    unit.sortKey = saturate(-int64_t{unit.maxHp()});
  }
  ovix_Sort::sortRange(ovix_Object__ref(this), otherUnits, 0, n);
  game_Unit__ref target = n > 0 ? ref_cast<game_Unit__ref>(otherUnits->data[0])
                                : game_BattleLayout::leader(them);
  const game_Unit__ref own = game_BattleLayout::leader(layouts->data[sideToMove]);
  // The shot carries 0 damage; the action's stat2 is kept in sweepDamage instead, and a missing
  // shot counts as 0 frames.
  const jint t = std::max(0, fireShot(*this, kSweepBolt, kSweepShot, combo, own, target, 0, 0));
  sweepRepeat = repeat;
  // The target's timed action runs for as long as the shot.
  if (target) target->startTimedAction(t);
  sweepDamage = statsOf(sideAction(sideToMove, 5, combo)).stat2;
  state = kSweepDelay;
  delay = t + 5;
  return true;
}

// ---- Symbols 6-11: unit kinds -------------------------------------------------------------

bool game_BattleScreen::symbolUnit(jint symbol, jint combo) {
  // The mover's occupants are gathered to see whether any came from this symbol's prototype.
  const jint index = kUnitPrototypes[symbol - 6];
  const jint n = game_BattleLayout::collectOccupants(layouts->data[sideToMove], actingUnits);
  // If one exists, every occupant from that prototype is upgraded; otherwise a new unit is
  // summoned at the combo level, and nothing happens when there is no room.
  if (findUnitOfPrototype(index, actingUnits, n)) {
    const game_KindDef__ref definition = sideAction(sideToMove, symbol, combo);
    const ovix_Loadable__ref prototype = game_Util::objectAt(index);
    for (jint i = 0; i < n; ++i) {
      const auto unit = ref_cast<game_Unit__ref>(actingUnits->data[i]);
      if (unit->template_ == prototype) upgradeUnit(unit, definition, combo);
    }
  } else if (game_Unit__ref unit = summonUnit(index, sideToMove)) {
    enlist(*unit, turnCount, combo);
  }
  state = kResultDelay;
  delay = kActionDelay;
  return true;
}

// ---- Items --------------------------------------------------------------------------------

void game_BattleScreen::useItem(const game_ItemSlot__ref& slot) {
  // The use is traced, named on screen and paid for, and affordability is refreshed, all before
  // the item acts.
  game_BattleTrace::noteItem(slot->kind);
  if (slot->definition) showNotice(ovix_Object::translate(slot->definition->name), 40);
  // Points may go negative here; the subtraction is only kept inside the jint range.
  currentSide->itemPoints = saturate(int64_t{currentSide->itemPoints} - slot->cost);
  refreshAffordableItems();
  switch (slot->kind) {
    case 11:
      itemSummon();
      break;
    case 12:
      itemDoubleShot();
      break;
    case 13:
      itemHeal();
      break;
    case 14:
      itemStrike();
      break;
    default:
      // A kind that cannot be used lets the turn go on.
      state = kResultDelay;
      delay = 0;
      break;
  }
}

void game_BattleScreen::itemSummon() {
  const jint r = random(2);
  // The entry is a side-specific base plus the result of random(2), and the new unit starts at
  // level 3.
  if (game_Unit__ref unit = summonUnit((sideToMove == 0 ? 83 : 90) + r, sideToMove)) {
    enlist(*unit, turnCount, 3);
  }
  state = kResultDelay;
  delay = kActionDelay;
}

void game_BattleScreen::itemDoubleShot() {
  // The double shot is set even when no unit qualifies for a marker.
  doubleShot = 1;
  const jint n = game_BattleLayout::collectOccupants(layouts->data[sideToMove], actingUnits);
  bool marked = false;
  for (jint i = 0; i < n; ++i) {
    game_Unit& unit = unitIn(actingUnits, i);
    const game_KindDef& s = statsOf(unit.stats);
    // Only undamaged units with a positive stat1 and a positive attack after their bonus get the
    // marker.
    if (unit.damaged || s.stat1 <= 0 || int64_t{s.stat2} + unit.attackBonus <= 0) continue;
    spawnAtBody(unit, kDoubleShotMarker);
    marked = true;
  }
  if (marked) game_Util::playSound(kDoubleShotSound);
  // With no marker there is no sound and no wait.
  delay = marked ? kActionDelay : 0;
  state = kResultDelay;
}

void game_BattleScreen::itemHeal() {
  // One amount, the heal item's stat3, is used for the leader and for every occupant.
  const jint amount = statsOf(sideItem(sideToMove, 13, 0)).stat3;
  const game_BattleLayout__ref& own = layouts->data[sideToMove];
  if (game_Unit__ref leader = game_BattleLayout::leader(own)) leader->heal(amount);
  const jint n = game_BattleLayout::collectOccupants(own, actingUnits);
  for (jint i = 0; i < n; ++i) {
    game_Unit& unit = unitIn(actingUnits, i);
    // Damaged occupants are returned to idle before being healed.
    if (unit.damaged) unit.resetToIdle();
    unit.heal(amount);
  }
  state = kResultDelay;
  delay = kActionDelay;
}

void game_BattleScreen::itemStrike() {
  const jint other = 1 - sideToMove;
  const game_LayoutPosition__ref position =
      game_BattleLayout::secondPosition(layouts->data[other]);
  // screenX is 16.16 fixed point; shifting by 16 gives whole pixels, and the marker below shifts
  // back for the same format.
  const jint x = position->screenX >> 16;
  const jint y = screenHeight - 60;
  // One strike is in the battle at a time; a second launch would enter it twice.
  if (strikeEffect->drawId == 0) {
    strikeEffect->launch(other, x, y, 20, statsOf(sideItem(sideToMove, 14, 0)).stat2);
    addEntity(strikeEffect);
  }
  game_Effect::spawn(kStrikeMarker, x << 16, y << 16, kEffectLayer, 0);
  // This state sets no delay of its own.
  state = kStrike;
}
