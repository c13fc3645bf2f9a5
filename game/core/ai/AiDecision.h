// The computer player. When a side it plays gets the turn, the battle asks it for an
// item to buy for this spin (11 summon, 12 double shot, 13 heal, 14 strike, or -1 for
// none), chosen by fixed rules over prices, hit points and fighting strength, and for a
// kind code 1-9 whose reel symbol it will aim for, picked at random with weights from a
// base weight by the side's level plus the weights of the data's rules whose conditions
// hold. It is entry 0 of the game data. The statics hold the side snapshot that the
// rules' conditions read; the battle gives the layouts and side records at each set-up
// and the deciding side before each decision.
//
// A decision draws at most one number from the battle's generator (none after item 12,
// none when every weight is 0), so that both peers of a network battle stay in step;
// conditions draw none. Arithmetic over hit points and attack is done in 64 bits. Main
// thread only.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"
#include "game/core/ai/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(java_lang_Object__array);

struct game_AiDecision : ovix_Loadable {
  OVIX_CLASS(game_AiDecision, ovix_Loadable)

  static constexpr jint kChoices = 10;
  static constexpr jint kSnapshotUnits = 16;
  static constexpr jint kNoItem = -1;
  // The items by kind code.
  static constexpr jint kSummon = 11;
  static constexpr jint kDoubleShot = 12;
  static constexpr jint kHeal = 13;
  static constexpr jint kStrike = 14;
  // The kind code aimed for after a double shot, and when no weight is left.
  static constexpr jint kAfterDoubleShot = 5;
  static constexpr jint kFallbackChoice = 2;

  // The weights and the snapshot counts; `deciding` 0.
  static void clinit();

  // An s16 count and that many rule references. A negative count or a
  // reference to an object that is not a rule is refused with IllegalArgumentException
  // naming the field.
  void read(const ovix_DataReader__ref& reader) override;
  // Orders rules heaviest first (b's weight - a's).
  jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) override;

  // One decision for `deciding`: the rules sorted, both sides snapshotted, then
  // `action` and `choice`.
  void decide();
  // The item rule: -1 or an item kind code 11-14.
  jint chooseAction() const;
  // The weighted pick of a kind code for `action`.
  jint chooseWeighted();

  // A side's price of item k (stat0 of its copy of the item's kind; 0 when there is
  // none), whether it is above 0 and covered by the side's item points, and what is
  // missing (price - item points).
  static jint priceOf(jint side, jint k);
  static bool canAfford(jint side, jint k);
  static jlong shortfall(jint side, jint k);

  // A battle's layouts and side records (null for none) are the ones read from now on;
  // the last battle's snapshot and deciding side are forgotten.
  static void beginBattle(const game_BattleLayout__array__ref& battleLayouts,
                          const game_Player__array__ref& battleSides);
  // Both sides' list occupants, deciding side first; the arrays are made on first use.
  static void refreshSides();
  // The occupants of a side's leader and second positions now; null for a side outside
  // 0-1 or before the battle gave its layouts.
  static game_Unit__ref leaderOf(jint side);
  static game_Unit__ref secondOf(jint side);
  // The side's snapshot and how many of its entries are valid (0 for a side outside 0-1
  // or before the first snapshot).
  static java_lang_Object__array__ref unitsOf(jint side);
  static jint unitCountOf(jint side);
  // The side's record, or null.
  static game_Player__ref sideOf(jint side);

  game_Rule__array__ref rules;
  jint choice = 0;
  jint action = kNoItem;

  static StaticRef<game_BattleLayout__array__ref> layouts;
  static StaticRef<game_Player__array__ref> sides;
  static jint deciding;
  static StaticRef<int__array__ref> choiceWeights;
  static StaticRef<java_lang_Object__array__array__ref> sideUnits;
  static StaticRef<int__array__ref> sideUnitCounts;
};
