// One side's record: the lasting progression (experience level 0-30 and its points,
// unspent skill points, the levels of the ten skills, the unlocked leader looks) and,
// during a battle, the side's battle state and the trigger timers of its skills. Never
// read from the game data; the front-end saves and loads the progression fields.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

OVIX_REF_ARRAY(game_Player);

struct game_Player : ovix_Loadable {
  OVIX_CLASS(game_Player, ovix_Loadable)

  static constexpr jint kMaxLevel = 30;
  static constexpr jint kSkills = 10;
  // A skill period that never elapses.
  static constexpr jint kNever = 2147483647;

  // Makes the per-record arrays and, on the first record, the experience table.
  game_Player();

  // Adds n points; true when the level rose (by one or more). At level 30 the points
  // are still added.
  bool addXp(jint n);
  // Whether n more points would raise the level; false at level 30.
  bool wouldLevelUp(jint n) const;
  // Refunds the skill levels as points, takes back one point per level gained, and
  // drops the level and experience to 0. The points never fall below 0.
  void resetProgress();
  // Steps selectedItem to the next look that is 0 or unlocked; false (and no change)
  // when nothing is unlocked.
  bool selectNextItem();
  // Draws, from the battle's generator and in skill order 1-9, the start phase of each
  // skill whose rate at its level is above 0; the others never fire.
  void resetSkillTimers();
  // Advances the skill's timer by one tick; true when it fires. A null definition never
  // fires.
  bool tickSkill(const game_SkillDef__ref& definition);
  // Copies the common prefix of saved or received levels; the record keeps its own ten.
  void setSkillLevels(const byte__array__ref& levels);

  jint side = 0;
  java_lang_String__ref name;
  java_lang_String__ref picture;
  jint selectedItem = 0;
  jint avatar = 0;
  jint unlockMask = 0;  // bit i + 3 unlocks leader look i
  jint level = 0;
  jint xp = 0;
  jint levelXp = 0;
  jint nextLevelXp = 0;
  jint points = 0;
  byte__array__ref skillLevels;
  jint money = 0;
  bool computer = false;
  bool remote = false;
  jint jackpots = 0;
  jint reelGroup = 0;
  jint targetSymbol = 0;
  jint itemPoints = 0;
  int__array__ref skillTimers;   // 16.16
  int__array__ref skillPeriods;  // 16.16

  // The experience threshold of each level 0-30.
  static StaticRef<int__array__ref> xpTable;

 private:
  static void buildXpTable();
};
