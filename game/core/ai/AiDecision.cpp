/*
 * Carries out the computer player's turn. decide sorts the rules heaviest first, snapshots both
 * sides from the layouts given by beginBattle, then computes action with chooseAction and choice
 * with chooseWeighted. The statics are a shared snapshot that rule conditions read through
 * unitsOf, leaderOf and the other side accessors. beginBattle must therefore run before the first
 * decision, and refreshSides before any condition is evaluated. Whether a side can afford an item
 * comes from the battle screen's per-side item kinds and the side record's item points.
 */
#include "game/core/ai/AiDecision.h"

#include "engine/core/ArrayUtil.h"
#include "engine/core/DataReader.h"
#include "engine/core/Sort.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/ai/Rule.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Constants.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "runtime/Arith.h"

StaticRef<game_BattleLayout__array__ref> game_AiDecision::layouts;
StaticRef<game_Player__array__ref> game_AiDecision::sides;
constinit jint game_AiDecision::deciding = 0;
StaticRef<int__array__ref> game_AiDecision::choiceWeights;
StaticRef<java_lang_Object__array__array__ref> game_AiDecision::sideUnits;
StaticRef<int__array__ref> game_AiDecision::sideUnitCounts;

namespace {

// Hit points below which a leader is healed at once, and above which a side that buys a
// summon or a heal leaves its tier-0 kinds alone.
constexpr jint kLowLeaderHp = 25;
constexpr jint kHealthyLeaderHp = 26;
// Leader and unit health in percent at which healing pays off with two hurt units.
constexpr jint kHurtLeaderPercent = 69;
constexpr jint kHurtUnitPercent = 60;

// Only sides 0 and 1 exist; each accessor below checks this before indexing the two-entry statics.
bool validSide(jint side) { return side == 0 || side == 1; }

jint hpOf(const game_Unit__ref& unit) { return unit ? unit->hp : 0; }

jint maxHpOf(const game_Unit__ref& unit) {
  return unit && unit->stats ? unit->stats->stat0 : 0;
}

// Hit points in percent of the maximum, truncating; 0 for a maximum of 0.
jlong healthPercent(const game_Unit__ref& unit) {
  // Widened before multiplying, so a large hit-point value cannot overflow; 45 of 60 gives 4500 /
  // 60 = 75.
  return arith::div64(jlong{hpOf(unit)} * 100, maxHpOf(unit));
}

game_Unit__ref unitAt(const java_lang_Object__array__ref& units, jint i) {
  // Callers index only below unitCountOf for the side.
  return ref_cast<game_Unit__ref>(units->data[i]);
}

// The side's undamaged snapshot units: how many, and their power, the sum of shots x
// (attack + attack bonus).
struct Strength {
  jint fit = 0;
  jlong power = 0;
};

Strength strengthOf(jint side) {
  Strength s;
  const java_lang_Object__array__ref units = game_AiDecision::unitsOf(side);
  for (jint i = 0; i < game_AiDecision::unitCountOf(side); ++i) {
    const game_Unit__ref u = unitAt(units, i);
    // Empty slots, damaged units and units without stats count toward neither fit nor power.
    if (!u || u->damaged || !u->stats) continue;
    ++s.fit;
    // For example, 2 shots at attack 30 with a bonus of 5 add 2 x 35 = 70.
    s.power += jlong{u->stats->stat1} * (jlong{u->stats->stat2} + u->attackBonus);
  }
  return s;
}

// The hit points of the side's snapshot units.
jlong unitHpOf(jint side) {
  const java_lang_Object__array__ref units = game_AiDecision::unitsOf(side);
  jlong sum = 0;
  // Empty snapshot slots add 0 through hpOf.
  for (jint i = 0; i < game_AiDecision::unitCountOf(side); ++i) sum += hpOf(unitAt(units, i));
  return sum;
}

}  // namespace

void game_AiDecision::clinit() {
  deciding = 0;
  choiceWeights = newIntArray(kChoices);
  sideUnitCounts = newIntArray(2);
}

void game_AiDecision::read(const ovix_DataReader__ref& reader) {
  // count and refArray refuse a negative count or a reference that is not a rule before rules is
  // replaced.
  const jint n = game_fields::count(reader->readShort(), strings::fieldDecisionRuleCount);
  rules = game_fields::refArray<game_Rule, game_Rule__array>(reader, n, strings::fieldDecisionRule);
}

jint game_AiDecision::compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  if (!isInstanceOf<game_Rule>(a) || !isInstanceOf<game_Rule>(b)) return 0;
  // b minus a puts larger weights first; equal weights compare as 0.
  return ref_cast<game_Rule__ref>(b)->weight - ref_cast<game_Rule__ref>(a)->weight;
}

void game_AiDecision::decide() {
  // Passing this makes compare the comparator for the sort.
  if (rules) ovix_Sort::sort(ovix_Object__ref(this), rules);
  refreshSides();
  action = chooseAction();
  // chooseWeighted reads action, so these two lines must stay in this order; after a double shot
  // it returns kAfterDoubleShot without a draw.
  choice = chooseWeighted();
}

// ---- The side snapshot ------------------------------------------------------------------

void game_AiDecision::beginBattle(const game_BattleLayout__array__ref& battleLayouts,
                                  const game_Player__array__ref& battleSides) {
  layouts = battleLayouts;
  sides = battleSides;
  deciding = 0;
  // The arrays are kept between battles. Only their entries and counts are reset, so the last
  // battle's units are let go.
  if (sideUnits) {
    for (jint s = 0; s < 2; ++s) {
      const java_lang_Object__array__ref& units = sideUnits->data[s];
      for (jint i = 0; i < units->length; ++i) units->data[i] = nullptr;
      sideUnitCounts->data[s] = 0;
    }
  }
}

void game_AiDecision::refreshSides() {
  if (!sideUnits) {
    auto arrays = make<java_lang_Object__array__array>(2);
    for (jint s = 0; s < 2; ++s) arrays->data[s] = newObjectArray(kSnapshotUnits);
    sideUnits = arrays;
  }
  const java_lang_Object__array__array__ref& arrays = sideUnits;
  // The deciding side is snapshotted first, then the other. A deciding value outside 0 and 1
  // leaves both snapshots unchanged.
  for (const jint s : {deciding, deciding ^ 1}) {
    if (!validSide(s)) continue;
    const java_lang_Object__array__ref& units = arrays->data[s];
    const game_BattleLayout__array__ref& pair = layouts;
    // A missing layout gives a count of 0, which clears every entry of that side's array below.
    const jint n = pair && s < pair->length && pair->data[s]
                       ? game_BattleLayout::collectOccupants(pair->data[s], units)
                       : 0;
    // Units left from an earlier snapshot are let go.
    for (jint i = n; i < units->length; ++i) units->data[i] = nullptr;
    sideUnitCounts->data[s] = n;
  }
}

game_Unit__ref game_AiDecision::leaderOf(jint side) {
  const game_BattleLayout__array__ref& pair = layouts;
  if (!validSide(side) || !pair || side >= pair->length || !pair->data[side]) return nullptr;
  return game_BattleLayout::leader(pair->data[side]);
}

game_Unit__ref game_AiDecision::secondOf(jint side) {
  const game_BattleLayout__array__ref& pair = layouts;
  if (!validSide(side) || !pair || side >= pair->length || !pair->data[side]) return nullptr;
  return game_BattleLayout::second(pair->data[side]);
}

java_lang_Object__array__ref game_AiDecision::unitsOf(jint side) {
  const java_lang_Object__array__array__ref& arrays = sideUnits;
  if (!validSide(side) || !arrays) return nullptr;
  return arrays->data[side];
}

jint game_AiDecision::unitCountOf(jint side) {
  if (!validSide(side) || !sideUnits) return 0;
  // sideUnitCounts exists from clinit, so only sideUnits shows whether a snapshot was ever made.
  return sideUnitCounts->data[side];
}

game_Player__ref game_AiDecision::sideOf(jint side) {
  const game_Player__array__ref& records = sides;
  if (!validSide(side) || !records || side >= records->length) return nullptr;
  return records->data[side];
}

// ---- Items ------------------------------------------------------------------------------

jint game_AiDecision::priceOf(jint side, jint k) {
  const game_BattleScreen__ref& battle = game_BattleScreen::instance;
  if (!battle) return 0;
  // With no battle, or no item for that side, the price is 0, which canAfford treats as not on
  // offer.
  const game_KindDef__ref item = battle->sideItem(side, k, 0);
  return item ? item->stat0 : 0;
}

bool game_AiDecision::canAfford(jint side, jint k) {
  const jint price = priceOf(side, k);
  const game_Player__ref record = sideOf(side);
  // A price of 0 means the item is not offered, so it is never affordable.
  return price > 0 && record && record->itemPoints >= price;
}

jlong game_AiDecision::shortfall(jint side, jint k) {
  const game_Player__ref record = sideOf(side);
  // Positive when points are short: a price of 40 with 25 points gives 15. A negative result is a
  // surplus.
  return jlong{priceOf(side, k)} - (record ? record->itemPoints : 0);
}

jint game_AiDecision::chooseAction() const {
  const jint s = deciding;
  const jint o = s ^ 1;
  const jint n = unitCountOf(s);
  // The rules are tried in priority order and the first that holds wins, so a strike is bought
  // whenever it is affordable.
  if (canAfford(s, kStrike)) return kStrike;
  if (canAfford(s, kHeal) && hpOf(leaderOf(s)) < kLowLeaderHp) return kHeal;
  if (canAfford(s, kDoubleShot) && n >= 2) {
    const jlong enemyHp = jlong{hpOf(leaderOf(o))} + unitHpOf(o);
    // With a power of 70, the double shot is bought while the enemy leader and units together have
    // under 140 hit points.
    if (enemyHp < 2 * strengthOf(s).power) return kDoubleShot;
  }
  // Saving for the strike, unless the other side will have it first.
  if (priceOf(s, kStrike) >= 1 &&
      (priceOf(o, kStrike) < 1 || shortfall(s, kStrike) <= shortfall(o, kStrike))) {
    // With the strike at 50 on both sides: 20 points against the enemy's 35 gives shortfalls of 30
    // and 15, so the side does not wait and goes on. With 40 points (a shortfall of 10) it waits
    // and buys nothing.
    return kNoItem;
  }
  // A summon is bought only when the snapshot holds fewer than two units.
  if (canAfford(s, kSummon) && n < 2) return kSummon;
  if (canAfford(s, kHeal) && n >= 2 && healthPercent(leaderOf(s)) <= kHurtLeaderPercent) {
    const java_lang_Object__array__ref units = unitsOf(s);
    jint hurt = 0;
    // Each comparison adds 1 or 0, so this counts the units below 60 percent health.
    for (jint i = 0; i < n; ++i) hurt += healthPercent(unitAt(units, i)) < kHurtUnitPercent;
    if (hurt >= 2) return kHeal;
  }
  if (canAfford(s, kDoubleShot) && n >= 2) {
    const Strength fit = strengthOf(s);
    // This later double-shot rule weighs only the enemy units' hit points, not the leader's, and
    // needs at least two undamaged units.
    if (fit.fit >= 2 && 2 * fit.power > unitHpOf(o)) return kDoubleShot;
  }
  return kNoItem;
}

jint game_AiDecision::chooseWeighted() {
  if (action == kDoubleShot) return kAfterDoubleShot;
  const game_BattleScreen__ref& battle = game_BattleScreen::instance;
  jint base = 0;
  // Versus battles use a base of 0. Otherwise the side's level indexes the base weight table, and
  // a level outside it gives 0.
  if (!battle || battle->mode != game_BattleScreen::kVersusBattle) {
    const game_Player__ref record = sideOf(deciding);
    const int__array__ref& table = game_Constants::aiBaseWeights;
    const jint level = record ? record->level : 0;
    if (level >= 0 && level < table->length) base = table->data[level];
  }
  jint* weights = choiceWeights->data;
  // Kind code 0 has no reel symbol: it keeps no weight from an earlier decision.
  weights[0] = 0;
  for (jint i = 1; i < kChoices; ++i) weights[i] = base;
  const jint n = rules ? rules->length : 0;
  for (jint i = 0; i < n; ++i) {
    const game_Rule__ref& rule = rules->data[i];
    // Choices outside 1-9 are skipped, so weights[0] stays 0.
    if (rule->choice >= 1 && rule->choice < kChoices && rule->allConditionsTrue()) {
      weights[rule->choice] += rule->weight;
    }
  }
  if ((action == kSummon || action == kHeal) && hpOf(leaderOf(deciding)) >= kHealthyLeaderHp) {
    // A healthy leader after a summon or heal takes kind codes 1 to 3 out of the pick.
    weights[1] = weights[2] = weights[3] = 0;
  }
  jint total = 0;
  for (jint i = 0; i < kChoices; ++i) total += weights[i];
  // A total of 0 gives kFallbackChoice without a draw, keeping the generator in step.
  return game_Util::weightedRandomIndex(choiceWeights, kChoices, total, kFallbackChoice);
}
