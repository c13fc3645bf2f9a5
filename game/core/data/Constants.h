// The game's fixed tables: tier colours and frames, leader looks, match chances, result
// texts, the front-end's notice and campaign tables, experience steps and the computer
// player's base weights. Built once by the class initialiser; nothing writes them later.
#pragma once

#include "runtime/Array.h"
#include "runtime/Object.h"

struct game_Constants : java_lang_Object {
  OVIX_STATIC_CLASS(game_Constants, java_lang_Object)

  // Builds every table, in the order they are declared below.
  static void clinit();

  static StaticRef<int__array__ref> aiBaseWeights;
  static StaticRef<int__array__ref> tierCountColours;
  static StaticRef<int__array__ref> tierValueColours;
  static StaticRef<int__array__ref> tierColours;
  static StaticRef<int__array__ref> tierDarkColours;
  static StaticRef<short__array__ref> tierFramesA;
  static StaticRef<short__array__ref> tierFramesB;
  // Object-table entries of the unit prototypes of each leader look, per side; the
  // length is the number of looks.
  static StaticRef<short__array__ref> leaderLooks0;
  static StaticRef<short__array__ref> leaderLooks1;
  static StaticRef<int__array__ref> matchChanceDefault;
  static StaticRef<int__array__ref> matchChanceComputer;
  static StaticRef<int__array__ref> matchChanceHigherLevel;
  // The result text of a win of side 0 and of side 1.
  static StaticRef<java_lang_String__array__ref> resultTexts;
  // With a placeholder for the winner's name.
  static StaticRef<java_lang_String__ref> versusResultText;
  static StaticRef<short__array__ref> noticeIcons;
  static StaticRef<int__array__ref> noticeColoursA;
  static StaticRef<int__array__ref> noticeColoursB;
  static StaticRef<java_lang_String__ref> campaignText;
  // By how many levels a campaign level lies above the player's, clamped to 0-20.
  static StaticRef<int__array__ref> levelDistanceColours;
  static StaticRef<int__array__ref> levelSteps;
  // -1: no notice at that level.
  static StaticRef<short__array__ref> levelUpNotices;
  static StaticRef<int__array__ref> moneyTableA;
  static StaticRef<int__array__ref> moneyTableB;
  static StaticRef<int__array__ref> moneyTableC;
  static StaticRef<int__array__ref> xpIncrements;
  static StaticRef<int__array__ref> killBonus;
  static StaticRef<int__array__ref> unitLevelXp;
};
