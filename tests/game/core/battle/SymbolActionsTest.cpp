// Every reel symbol at every combo and every item, played by side 0 on a small board of
// the demo's level 0 (side 0: its leader and a soldier; side 1: its leader, a soldier and
// an archer): whether it acted, the waiting state and delay it leaves, its targets, and
// the item points; then the actions that find no room, what the cards and item texts say
// against what the actions did, and products beyond 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "engine/core/HandleTable.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/battle/TurnBoardFixture.h"

namespace ovix_test {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class SymbolActionsTest : public TurnBoardTest {
 protected:
  void SetUp() override {
    TurnBoardTest::SetUp();
    buildBoard();
  }

  void buildBoard() {
    ownSoldier = place(0, kSide0Types[0]);
    soldier = place(1, kSide1Types[0]);
    archer = place(1, kSide1Types[1]);
  }

  std::string tag(const game_Unit__ref& u) const {
    if (u == leader(1)) return "L1";
    if (u == leader(0)) return "L0";
    if (u == soldier) return "S1";
    if (u == archer) return "A1";
    if (u == ownSoldier) return "S0";
    return "?";
  }

  // What the action aimed at: the shots' targets and amounts in firing order, the
  // take-over's candidate and chance, or the counts of units.
  std::string targets() const {
    std::ostringstream o;
    const auto shots = shotsInFlight();
    if (!shots.empty()) {
      o << "shots";
      for (const auto& s : shots) o << " " << tag(s->target) << ":" << s->damage;
    } else if (battle->state == 9) {
      o << "take " << tag(battle->takeoverUnit) << " " << battle->takeoverChance;
    } else {
      o << "units " << unitsOf(0).size() << " second " << (second(0) ? second(0)->baseLevel : -1);
    }
    return o.str();
  }

  // The delay an action of flying shots leaves: the last arrival plus its margin.
  jint lastArrival() const {
    jint last = 0;
    for (const auto& s : shotsInFlight()) last = std::max(last, s->totalTime());
    return last;
  }

  game_Unit__ref ownSoldier, soldier, archer;
};

TEST_F(SymbolActionsTest, EachSymbolAtEachCombo) {
  // delay -1: the last shot's arrival + 20; -2: the sweep bolt's arrival + 5.
  struct Row {
    jint symbol, combo;
    bool acted;
    jint state, delay;
    std::string targets;
  };
  const Row rows[] = {
      // Take-over: the weakest undamaged, the middle, the strongest; 2 units x stat 6.
      {0, 0, true, 9, 20, "take S1 20"},
      {0, 1, true, 9, 40, "take A1 40"},
      {0, 2, true, 9, 60, "take A1 60"},
      // Attack changes below a whole point are dropped.
      {1, 0, true, 7, 20, "units 1 second -1"},
      {1, 1, true, 7, 20, "units 1 second -1"},
      {1, 2, true, 7, 20, "units 1 second -1"},
      // The second unit arrives at the combo's level.
      {2, 0, true, 7, 36, "units 1 second 0"},
      {2, 1, true, 7, 36, "units 1 second 1"},
      {2, 2, true, 7, 36, "units 1 second 2"},
      // Missiles: the strongest undamaged unit first, then the leader for the rest.
      {3, 0, true, 7, -1, "shots A1:-15"},
      {3, 1, true, 7, -1, "shots A1:-30 S1:-30"},
      {3, 2, true, 7, -1, "shots A1:-45 S1:-45 L1:-45"},
      // Chain: the pool spent on the healthiest first.
      {4, 0, true, 7, -1, "shots A1:20"},
      {4, 1, true, 7, -1, "shots A1:60 S1:10"},
      {4, 2, true, 7, -1, "shots A1:60 S1:30 L1:10"},
      // Sweep: one bolt at the largest maximum.
      {5, 0, true, 8, -2, "shots A1:0"},
      {5, 1, true, 8, -2, "shots A1:0"},
      {5, 2, true, 8, -2, "shots A1:0"},
      // Unit kinds: the soldier is upgraded, the others arrive.
      {6, 0, true, 7, 36, "units 1 second -1"},
      {7, 1, true, 7, 36, "units 2 second -1"},
      {8, 2, true, 7, 36, "units 2 second -1"},
      {9, 0, true, 7, 36, "units 2 second -1"},
      {10, 1, true, 7, 36, "units 2 second -1"},
      {11, 2, true, 7, 36, "units 2 second -1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("symbol " + std::to_string(r.symbol) + " combo " + std::to_string(r.combo));
    restart();
    buildBoard();
    battle->state = 7;
    battle->delay = -5;
    EXPECT_EQ(battle->performSymbol(r.symbol, r.combo), r.acted);
    EXPECT_EQ(battle->state, r.state);
    EXPECT_EQ(targets(), r.targets);
    jint delay = r.delay;
    if (delay == -1) delay = lastArrival() + 20;
    if (delay == -2) delay = lastArrival() + 5;
    EXPECT_EQ(battle->delay, delay);
    if (r.symbol == 5) {
      const jint sweeps[] = {50, 70, 90};
      EXPECT_EQ(battle->sweepDamage, sweeps[r.combo]);
    }
  }
}

TEST_F(SymbolActionsTest, TheSweepHitsEveryOpposingUnitAndTheLeaderWhenItEnds) {
  ASSERT_TRUE(battle->performSymbol(5, 0));
  const jint leaderHp = leader(1)->hp;
  battle->finishSweep();
  EXPECT_EQ(soldier->hp, 0);
  EXPECT_EQ(archer->hp, 60 - 50);
  // The leader takes the sweep and a fifth of the dead soldier's maximum.
  EXPECT_EQ(leader(1)->hp, leaderHp - 50 - 30 / 5);
  EXPECT_EQ(battle->state, 7);
  EXPECT_EQ(battle->delay, 50);
}

TEST_F(SymbolActionsTest, SymbolsWithNothingToActOnDoNothing) {
  restart();
  // No unit on either side: take-over and attack change find no one.
  EXPECT_FALSE(battle->performSymbol(0, 0));
  EXPECT_FALSE(battle->performSymbol(1, 2));
  EXPECT_FALSE(battle->performSymbol(12, 0));
  EXPECT_FALSE(battle->performSymbol(-1, 0));
  // Missiles with neither second nor units all fly at the leader.
  ASSERT_TRUE(battle->performSymbol(3, 2));
  const auto shots = shotsInFlight();
  ASSERT_EQ(shots.size(), 3u);
  for (const auto& s : shots) EXPECT_EQ(s->target, leader(1));
}

TEST_F(SymbolActionsTest, EachItem) {
  struct Row {
    jint kind;
    jint state, delay;
    std::string targets;
  };
  const Row rows[] = {
      {11, 7, 36, "units 2 second -1"},
      {12, 7, 36, "units 1 second -1"},
      {13, 7, 36, "units 1 second -1"},
      {14, 13, 0, "units 1 second -1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("item " + std::to_string(r.kind));
    restart();
    buildBoard();
    battle->delay = 0;
    battle->currentSide->itemPoints = 10;
    game_ItemSlot__ref slot;
    for (jint i = 0; i < game_BattleScreen::kItemSlots; ++i) {
      if (battle->itemSlots->data[0]->data[i]->kind == r.kind) slot = battle->itemSlots->data[0]->data[i];
    }
    ASSERT_TRUE(slot);
    battle->useItem(slot);
    EXPECT_EQ(battle->state, r.state);
    EXPECT_EQ(battle->delay, r.delay);
    EXPECT_EQ(targets(), r.targets);
    EXPECT_EQ(battle->currentSide->itemPoints, 10 - slot->cost);
    EXPECT_EQ(battle->doubleShot, r.kind == 12 ? 1 : 0);
    EXPECT_EQ(battle->strikeEffect->drawId != 0, r.kind == 14);
    if (r.kind == 11) {
      EXPECT_EQ(unitsOf(0).back()->level, 3);
    }
  }
}

TEST_F(SymbolActionsTest, ADoubleShotWithNoUnitReadyToFireSetsTheFlagAlone) {
  ownSoldier->setDamaged();
  battle->itemDoubleShot();
  EXPECT_EQ(battle->doubleShot, 1);
  EXPECT_EQ(battle->delay, 0);
  EXPECT_EQ(battle->state, 7);
}

TEST_F(SymbolActionsTest, ASecondBelowTheComboIsLeveledAndOneAboveItIsHealed) {
  ASSERT_TRUE(battle->performSymbol(2, 2));
  settle();
  game_Unit__ref s = second(0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->level, 2);
  s->hp = 1;
  battle->performSymbol(2, 0);
  EXPECT_EQ(s->level, 2);
  EXPECT_EQ(s->hp, 1 + battle->sideAction(0, 2, 0)->stat3);
  EXPECT_EQ(textOf(battle->notice->textSprite), "Repaired");
}

TEST_F(SymbolActionsTest, AChainPoolSmallerThanTheFirstTargetFiresOneBolt) {
  battle->sideAction(0, 4, 0)->stat2 = 10;
  ASSERT_TRUE(battle->performSymbol(4, 0));
  EXPECT_EQ(targets(), "shots A1:10");
}

TEST_F(SymbolActionsTest, WithoutRoomNoUnitComesAndTheActionStillEndsWithItsDelay) {
  restart();
  // Every list position of side 0 taken: four of each type.
  for (jint entry : kSide0Types) {
    for (int i = 0; i < 4; ++i) place(0, entry);
  }
  ASSERT_EQ(unitsOf(0).size(), 12u);
  const jint entities = battle->entities->size();
  // Side 1's soldier kind on side 0, the summon item.
  for (auto act : {+[](game_BattleScreen& b) { b.performSymbol(9, 0); },
                   +[](game_BattleScreen& b) { b.itemSummon(); }}) {
    battle->state = 0;
    battle->delay = 0;
    act(*battle);
    EXPECT_EQ(battle->state, 7);
    EXPECT_EQ(battle->delay, 36);
    EXPECT_EQ(unitsOf(0).size(), 12u);
    EXPECT_EQ(battle->entities->size(), entities);
  }
  // A take-over needs room for the candidate's type.
  place(1, kSide1Types[0]);
  battle->state = 7;
  EXPECT_FALSE(battle->performSymbol(0, 0));
  EXPECT_EQ(battle->state, 7);
  EXPECT_FALSE(battle->takeoverUnit);
}

TEST_F(SymbolActionsTest, ATakeOverRollMovesTheUnitToTheMovingSideOrLeavesItWithANotice) {
  for (const bool certain : {true, false}) {
    SCOPED_TRACE(certain);
    restart();
    buildBoard();
    // Combo 2 waits 60 frames for the roll: the marker has played out by then, and the
    // outcome shows all the same.
    ASSERT_TRUE(battle->performSymbol(0, 2));
    ASSERT_EQ(battle->takeoverUnit, archer);
    battle->takeoverChance = certain ? 100 : 0;
    for (int frame = 0; frame < 300 && battle->state != 7; ++frame) frames(1);
    ASSERT_EQ(battle->state, 7);
    if (certain) {
      EXPECT_EQ(archer->position->ownerSide, 0);
      EXPECT_EQ(archer->position->occupant, archer);
      EXPECT_EQ(unitsOf(1).size(), 1u);
      EXPECT_EQ(battle->delay, game_BattleScreen::kTakeoverSettle);
    } else {
      EXPECT_EQ(unitsOf(1).size(), 2u);
      EXPECT_EQ(textOf(battle->notice->textSprite), "Take-over failed");
      EXPECT_EQ(battle->delay, 60);
    }
  }
}

// The card of each symbol at each combo (the side's own definition, as the card shows
// it) against what the action did on the board: its name, the words for what it does
// and the numbers it used.
TEST_F(SymbolActionsTest, EachSymbolsCardSaysWhatItsActionDoes) {
  struct Row {
    jint symbol;
    const char* name;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {0, "Take-over", {"win over", "chance for each unit"}},
      {1, "Rally", {"your units attack", "harder", "theirs", "weaker"}},
      {2, "Guard", {"before your leader", "takes the shots first"}},
      {3, "Missiles", {"missile", "their guard", "firing"}},
      {4, "Chain bolt", {"bolts", "damage in all", "their guard first"}},
      {5, "Quake", {"damage to their leader and each of their units", "guard is spared"}},
  };
  const char* takenOver[] = {"weakest", "middling", "strongest"};
  for (const Row& r : rows) {
    for (jint combo = 0; combo < 3; ++combo) {
      SCOPED_TRACE("symbol " + std::to_string(r.symbol) + " combo " + std::to_string(combo));
      restart();
      buildBoard();
      const game_KindDef__ref card = battle->sideAction(0, r.symbol, combo);
      ASSERT_TRUE(card);
      const std::string text = lower(javaStringToPlatformString(card->description));
      EXPECT_EQ(javaStringToPlatformString(card->name), r.name + (" " + std::to_string(combo + 1)));
      const auto says = [&text](const std::string& what) {
        EXPECT_NE(text.find(what), std::string::npos) << what << ": " << text;
      };
      for (const std::string& w : r.words) says(w);
      const jint soldierAttack = ownSoldier->stats->stat2;
      ASSERT_TRUE(battle->performSymbol(r.symbol, combo));
      const auto shots = shotsInFlight();
      switch (r.symbol) {
        case 0:
          // Two units on the other side: the chance is twice the card's percent.
          ASSERT_EQ(battle->state, 9);
          says(std::to_string(battle->takeoverChance / 2) + "% chance");
          says(takenOver[combo]);
          break;
        case 1:
          EXPECT_GT(ownSoldier->attackBonus, 0);
          EXPECT_EQ(ownSoldier->attackBonus, card->stat4 * soldierAttack / 100);
          EXPECT_LT(archer->attackBonus, 0);
          EXPECT_EQ(archer->attackBonus, -(card->stat5 * archer->stats->stat2 / 100));
          says(std::to_string(card->stat4) + "% harder");
          says(std::to_string(card->stat5) + "% weaker");
          break;
        case 2: {
          const game_Unit__ref guard = second(0);
          ASSERT_TRUE(guard);
          EXPECT_EQ(guard->level, combo);
          says("comes at rank " + std::to_string(combo + 1));
          // What the symbol heals when the guard stands at that rank already.
          settle();
          guard->hp = 1;
          ASSERT_TRUE(battle->performSymbol(2, combo));
          EXPECT_GT(guard->hp, 1);
          says("heals " + std::to_string(guard->hp - 1) + " hp");
          break;
        }
        case 3:
          ASSERT_EQ(shots.size(), static_cast<size_t>(combo + 1));
          // The card's value shows the missiles times the damage of each.
          EXPECT_EQ(card->stat1, combo + 1);
          EXPECT_EQ(-shots[0]->damage, card->stat2);
          says(combo == 0 ? "one missile" : combo == 1 ? "two missiles" : "three missiles");
          break;
        case 4: {
          jint total = 0;
          for (const auto& shot : shots) total += shot->damage;
          EXPECT_EQ(total, card->stat2);
          says("deal " + std::to_string(total) + " damage");
          break;
        }
        default: {
          // Every unit and the leader lose the card's damage; a guard stands by.
          const game_Unit__ref guard = game_BattleScreen::createUnit(kSecondUnit);
          guard->placeAt(game_BattleLayout::secondPosition(battle->layouts->data[1]), 1);
          const jint guardHp = guard->hp, archerHp = archer->hp;
          battle->finishSweep();
          EXPECT_EQ(guard->hp, guardHp);
          EXPECT_EQ(archer->hp, std::max(0, archerHp - card->stat2));
          says(std::to_string(card->stat2) + " damage");
          break;
        }
      }
    }
  }
}

// The troops' symbols: a rank the card names, and what it heals the side's own when they
// stand at that rank already.
TEST_F(SymbolActionsTest, EachTroopSymbolsCardSaysWhatItsActionDoes) {
  for (jint combo = 0; combo < 3; ++combo) {
    SCOPED_TRACE("combo " + std::to_string(combo));
    restart();
    const game_KindDef__ref card = battle->sideAction(0, 6, combo);
    const std::string text = lower(javaStringToPlatformString(card->description));
    EXPECT_NE(text.find("comes at rank " + std::to_string(combo + 1)), std::string::npos) << text;
    ASSERT_TRUE(battle->performSymbol(6, combo));
    settle();
    ASSERT_EQ(unitsOf(0).size(), 1u);
    const game_Unit__ref soldier0 = unitsOf(0)[0];
    EXPECT_EQ(soldier0->level, combo);
    soldier0->hp = 1;
    soldier0->setDamaged();
    ASSERT_TRUE(battle->performSymbol(6, combo));
    EXPECT_GT(soldier0->hp, 1);
    EXPECT_FALSE(soldier0->damaged);
    EXPECT_NE(text.find("heal " + std::to_string(soldier0->hp - 1) + " hp"), std::string::npos)
        << text;
  }
}

// The items' texts against what using each did: the rank of the unit called, the
// leader's healing and the strike's damage.
TEST_F(SymbolActionsTest, EachItemsTextSaysWhatUsingItDoes) {
  const auto textOfItem = [this](jint kind) {
    return lower(javaStringToPlatformString(battle->sideItem(0, kind, 0)->description));
  };
  battle->itemSummon();
  EXPECT_NE(textOfItem(11).find("rank " + std::to_string(unitsOf(0).back()->level + 1)),
            std::string::npos);
  leader(0)->hp = 1;
  battle->itemHeal();
  EXPECT_GT(leader(0)->hp, 1);
  EXPECT_NE(textOfItem(13).find("heal " + std::to_string(leader(0)->hp - 1) + " hp"),
            std::string::npos)
      << textOfItem(13);
  battle->itemStrike();
  EXPECT_GT(battle->strikeEffect->amount, 0);
  EXPECT_EQ(battle->strikeEffect->targetSide, 1);
  EXPECT_NE(textOfItem(14).find(std::to_string(battle->strikeEffect->amount) +
                                " damage to their leader and units, not the guard"),
            std::string::npos)
      << textOfItem(14);
}

TEST_F(SymbolActionsTest, ProductsBeyondThirtyTwoBitsSaturate) {
  EXPECT_EQ(game_BattleScreen::saturate(int64_t{1} << 40), INT_MAX);
  EXPECT_EQ(game_BattleScreen::saturate(-(int64_t{1} << 40)), INT_MIN);
  EXPECT_EQ(game_BattleScreen::saturate(-7), -7);
  // 10^9 percent of an attack of 6: 6 x 10^9 saturates before the division by 100.
  auto units = newObjectArray(1);
  units->data[0] = ownSoldier;
  battle->changeAttack(units, 1, 1000000000, java_lang_String::valueOfInt(0), 12);
  EXPECT_EQ(ownSoldier->attackBonus, INT_MAX / 100);
  // A take-over chance beyond the int range, for the computer.
  battle->sideAction(0, 0, 0)->stat6 = 2000000000;
  battle->currentSide->computer = true;
  ASSERT_TRUE(battle->performSymbol(0, 0));
  EXPECT_EQ(battle->takeoverChance, INT_MAX);
}

}  // namespace
}  // namespace ovix_test
