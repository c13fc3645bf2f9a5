/*
 * Fills the game's fixed tables once, in clinit, building each int or short array with two local
 * helpers that size a new array to the written list and copy it in order. Every index has a fixed
 * meaning by position: each tier table holds four entries, each notice table six, the
 * level-distance colours twenty-one and each money table thirty-one.
 */
#include "game/core/data/Constants.h"

#include <cstdint>
#include <initializer_list>

#include "game/core/Strings.h"
#include "runtime/String.h"

StaticRef<int__array__ref> game_Constants::aiBaseWeights;
StaticRef<int__array__ref> game_Constants::tierCountColours;
StaticRef<int__array__ref> game_Constants::tierValueColours;
StaticRef<int__array__ref> game_Constants::tierColours;
StaticRef<int__array__ref> game_Constants::tierDarkColours;
StaticRef<short__array__ref> game_Constants::tierFramesA;
StaticRef<short__array__ref> game_Constants::tierFramesB;
StaticRef<short__array__ref> game_Constants::leaderLooks0;
StaticRef<short__array__ref> game_Constants::leaderLooks1;
StaticRef<int__array__ref> game_Constants::matchChanceDefault;
StaticRef<int__array__ref> game_Constants::matchChanceComputer;
StaticRef<int__array__ref> game_Constants::matchChanceHigherLevel;
StaticRef<java_lang_String__array__ref> game_Constants::resultTexts;
StaticRef<java_lang_String__ref> game_Constants::versusResultText;
StaticRef<short__array__ref> game_Constants::noticeIcons;
StaticRef<int__array__ref> game_Constants::noticeColoursA;
StaticRef<int__array__ref> game_Constants::noticeColoursB;
StaticRef<java_lang_String__ref> game_Constants::campaignText;
StaticRef<int__array__ref> game_Constants::levelDistanceColours;
StaticRef<int__array__ref> game_Constants::levelSteps;
StaticRef<short__array__ref> game_Constants::levelUpNotices;
StaticRef<int__array__ref> game_Constants::moneyTableA;
StaticRef<int__array__ref> game_Constants::moneyTableB;
StaticRef<int__array__ref> game_Constants::moneyTableC;
StaticRef<int__array__ref> game_Constants::xpIncrements;
StaticRef<int__array__ref> game_Constants::killBonus;
StaticRef<int__array__ref> game_Constants::unitLevelXp;

namespace {

// Colours are written as unsigned words and stored as the ints they wrap to.
int__array__ref ints(std::initializer_list<uint32_t> values) {
  // The length is the list's size, so a table's length is exactly the number of literals written
  // for it.
  int__array__ref a = newIntArray(static_cast<jint>(values.size()));
  jint i = 0;
  // A value above 0x7FFFFFFF, such as 0xFFFF0000, keeps its bits and comes out as a negative jint.
  for (uint32_t v : values) (*a)[i++] = static_cast<jint>(v);
  return a;
}

short__array__ref shorts(std::initializer_list<jshort> values) {
  short__array__ref a = newShortArray(static_cast<jint>(values.size()));
  jint i = 0;
  for (jshort v : values) (*a)[i++] = v;
  return a;
}

}  // namespace

void game_Constants::clinit() {
  // Nine weights, each no larger than the one before it.
  aiBaseWeights = ints({32, 16, 8, 3, 2, 1, 1, 1, 1});
  tierCountColours = ints({0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00});
  tierValueColours = ints({0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF00FFC8});
  tierColours = ints({0xFFFF0042, 0xFFFFBE00, 0xFF37DFFF, 0xFF00FF96});
  // The first tier's description red is lighter than a deep 0xD80000, which reads on
  // no ground the other tiers' colours also read on (at best 3.9:1 on black).
  tierDarkColours = ints({0xFFFF5050, 0xFFFE9902, 0xFF0299CC, 0xFF00CC60});
  tierFramesA = shorts({19, 19, 19, 19});
  tierFramesB = shorts({14, 14, 14, 13});
  leaderLooks0 = shorts({79, 82, 81, 80});
  leaderLooks1 = shorts({86, 89, 88, 87});
  // The three match-chance tables have five entries each and fall step by step; the computer and
  // higher-level tables end in 0.
  matchChanceDefault = ints({25, 16, 8, 4, 2});
  matchChanceComputer = ints({12, 6, 4, 2, 0});
  matchChanceHigherLevel = ints({16, 8, 4, 2, 0});
  // Index 0 holds side 0's win and index 1 side 1's, so the winning side's number picks its text
  // directly.
  java_lang_String__array__ref results = newStringArray(2);
  (*results)[0] = strings::resultSide0Wins;
  (*results)[1] = strings::resultSide1Wins;
  resultTexts = results;
  versusResultText = strings::versusResult.ref();
  // The icon list and both notice colour lists are six long and are read at the same index.
  noticeIcons = shorts({35, 31, 34, 29, 32, 30});
  noticeColoursA = ints({0xFFFF1400, 0xFFFFC819, 0xFF32C8FF, 0xFFFF00FF, 0xFF32FF96, 0xFF32C8FF});
  noticeColoursB = ints({0xFFC80000, 0xFFFF6400, 0xFF0064C8, 0xFFB400C8, 0xFF00AF6E, 0xFF0064C8});
  campaignText = strings::campaignVersusText.ref();
  // Twenty-one entries, one for each clamped distance from 0 to 20; from index 6 onward every
  // entry is the same.
  levelDistanceColours = ints({0xFFFFFA00, 0xFFFFE100, 0xFFFFBE00, 0xFFFF9600, 0xFFFF6400,
                               0xFFFF3200, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                               0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                               0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                               0xFFFF0000});
  // Four steps, rising from 1 to 24.
  levelSteps = ints({1, 3, 13, 24});
  // Five entries; only indexes 1 and 2 carry a notice, and the rest hold -1.
  levelUpNotices = shorts({-1, 209, 210, -1, -1});
  // Thirty-one entries each; in all three money tables no entry is smaller than the one before it.
  moneyTableA = ints({5,  10, 10, 10, 10, 10, 10, 15, 15, 15, 15, 20, 20, 20, 25, 25,
                      25, 30, 30, 30, 35, 35, 35, 40, 40, 45, 45, 70, 90, 125, 225});
  moneyTableB = ints({5,  10, 10, 15, 15, 15, 20, 25, 25, 30, 35, 35, 40, 45, 45, 45,
                      50, 50, 50, 55, 60, 60, 60, 65, 70, 70, 75, 90, 125, 175, 275});
  moneyTableC = ints({5,  5,  5,  5,  5,  10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15,
                      15, 20, 20, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25, 25, 25});
  // Ten increments: 1000 first, 1300 for the eight middle entries, 1400 last.
  xpIncrements = ints({1000, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1400});
  // Each kill bonus doubles the one before it.
  killBonus = ints({30, 60, 120, 240});
  // Four ascending thresholds starting at 0, so any value of 0 or more reaches the first; 400, for
  // example, lies between 320 and 600.
  unitLevelXp = ints({0, 120, 320, 600});
}
