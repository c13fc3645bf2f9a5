// The computer player's item rule and decision on a board of units from the demo's
// templates: each step of the item rule in turn, its 64-bit strength sums, a summon or
// heal keeping the tier-0 kinds out while the leader is healthy, and a whole decision
// with the demo's rules drawing at most one battle random number and giving the same
// answer from the same seed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/core/ai/AiDecision.h"
#include "game/core/ai/Rule.h"
#include "game/core/data/Player.h"
#include "tests/game/core/ai/BoardFixture.h"

namespace ovix_test {
namespace {

class BoardDecisionTest : public BoardTest {
 protected:
  // Side 0 decides; side 1 is the other. Every price is 0 (nothing affordable, no
  // saving) until a case sets it; both leaders at 100 of 100.
  void SetUp() override {
    BoardTest::SetUp();
    resetBoard();
  }

 public:
  // A new battle on the same screen, the prices and leaders as above.
  void resetBoard() {
    startBoard();
    setPrices(0, {0, 0, 0, 0});
    setPrices(1, {0, 0, 0, 0});
    for (jint s = 0; s < 2; ++s) {
      setStats(leader(s), 100);
      leader(s)->hp = 100;
    }
  }

  // n units of side s (types 1, 2, 3 in turn), each with the hit points, shots and attack.
  void troops(jint s, jint n, jint hp, jint maxHp, jint shots, jint attack) {
    for (jint i = 0; i < n; ++i) {
      game_Unit__ref u = put(s, 1 + i % 3);
      ASSERT_TRUE(u);
      setStats(u, maxHp, shots, attack);
      u->hp = hp;
    }
  }

  // The side's i-th list occupant.
  game_Unit__ref unitAt(jint s, jint i) {
    snapshot(0);
    return ref_cast<game_Unit__ref>(game_AiDecision::unitsOf(s)->data[i]);
  }

  jint chooseAction() {
    snapshot(0);
    return make<game_AiDecision>()->chooseAction();
  }

  game_Player__ref side(jint s) const { return battle->sides->data[s]; }
};

constexpr jint kNone = game_AiDecision::kNoItem;
constexpr jint kSummon = game_AiDecision::kSummon;
constexpr jint kDouble = game_AiDecision::kDoubleShot;
constexpr jint kHeal = game_AiDecision::kHeal;
constexpr jint kStrike = game_AiDecision::kStrike;

// n units of a side with their hit points, maximum, shots and attack.
struct Troops {
  jint n, hp, maxHp, shots, attack;
};

TEST_F(BoardDecisionTest, ItemRuleSteps) {
  // Prices of summon, double shot, heal and strike; side 0 decides. Leaders at 100 of 100
  // unless given.
  struct Case {
    const char* what;
    std::array<jint, 4> prices;
    jint points;
    std::vector<Troops> own;
    std::vector<Troops> other;
    jint expected;
    jint leaderHp = 100;
    jint otherLeaderHp = 100;
    std::array<jint, 4> otherPrices = {};
    jint otherPoints = 0;
    bool firstDamaged = false;
  };
  const Case cases[] = {
      {"the strike whatever else holds", {1, 1, 1, 5}, 5, {}, {}, kStrike, 1},
      {"a heal for a leader below 25", {2, 0, 4, 0}, 4, {}, {}, kHeal, 24},
      {"at 25 the heal waits: a summon with no units", {2, 0, 4, 0}, 4, {}, {}, kSummon, 25},
      {"a double shot that can finish the other side (30 < 2 x 20)", {0, 3, 0, 0}, 3,
       {{2, 50, 50, 1, 10}}, {}, kDouble, 100, 30},
      {"or that outguns the other side's units (2 x 20 > 39)", {0, 3, 0, 0}, 3,
       {{2, 50, 50, 1, 10}}, {{1, 39, 50, 1, 1}}, kDouble},
      {"not when it only matches them (2 x 20 = 40)", {0, 3, 0, 0}, 3, {{2, 50, 50, 1, 10}},
       {{1, 40, 50, 1, 1}}, kNone},
      {"two undamaged units outgun them", {0, 3, 0, 0}, 3, {{2, 50, 50, 1, 100}},
       {{1, 40, 50, 1, 1}}, kDouble, 100, 1000},
      {"one of them damaged does not", {0, 3, 0, 0}, 3, {{2, 50, 50, 1, 100}},
       {{1, 40, 50, 1, 1}}, kNone, 100, 1000, {}, 0, true},
      {"strength beyond 32 bits", {0, 3, 0, 0}, 3, {{2, 50, 50, 2, 1500000000}},
       {{1, 2000000000, 50, 1, 1}}, kDouble, 100, 2000000000},
      {"a summon for a side with fewer than two units", {2, 0, 0, 0}, 2, {{1, 50, 50, 1, 1}}, {},
       kSummon},
      {"no summon for two", {2, 0, 0, 0}, 2, {{2, 50, 50, 1, 1}}, {}, kNone},
      {"a heal for a leader at 69% with two units below 60%", {0, 0, 4, 0}, 4,
       {{2, 59, 100, 1, 1}}, {}, kHeal, 69},
      {"not for a leader at 70%", {0, 0, 4, 0}, 4, {{2, 59, 100, 1, 1}}, {}, kNone, 70},
      {"nor with one unit at 60%", {0, 0, 4, 0}, 4, {{1, 59, 100, 1, 1}, {1, 60, 100, 1, 1}}, {},
       kNone, 30},
      {"saving for the strike (missing 7 against 8) before a summon", {2, 0, 0, 10}, 3, {}, {},
       kNone, 100, 100, {0, 0, 0, 10}, 2},
      {"but not when the other side misses less (5)", {2, 0, 0, 10}, 3, {}, {}, kSummon, 100, 100,
       {0, 0, 0, 10}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetBoard();
    setPrices(0, {c.prices[0], c.prices[1], c.prices[2], c.prices[3]});
    setPrices(1, {c.otherPrices[0], c.otherPrices[1], c.otherPrices[2], c.otherPrices[3]});
    side(0)->itemPoints = c.points;
    side(1)->itemPoints = c.otherPoints;
    leader(0)->hp = c.leaderHp;
    leader(1)->hp = c.otherLeaderHp;
    for (const Troops& t : c.own) troops(0, t.n, t.hp, t.maxHp, t.shots, t.attack);
    for (const Troops& t : c.other) troops(1, t.n, t.hp, t.maxHp, t.shots, t.attack);
    if (c.firstDamaged) unitAt(0, 0)->damaged = true;
    EXPECT_EQ(chooseAction(), c.expected);
  }
}

TEST_F(BoardDecisionTest, AHealthyLeaderBuyingASummonOrAHealLeavesTheTierZeroKindsOut) {
  auto decision = make<game_AiDecision>();
  decision->rules = make<game_Rule__array>(0);
  game_AiDecision::deciding = 0;
  side(0)->level = 0;
  const struct {
    jint action;
    jint hp;
    jint tierZeroWeight;
  } cases[] = {{kSummon, 26, 0}, {kHeal, 26, 0}, {kSummon, 25, 32}, {kNone, 100, 32}};
  for (const auto& c : cases) {
    leader(0)->hp = c.hp;
    decision->action = c.action;
    const jint choice = decision->chooseWeighted();
    const jint* w = game_AiDecision::choiceWeights->data;
    EXPECT_EQ(w[1] + w[2] + w[3], 3 * c.tierZeroWeight) << c.action << " at " << c.hp;
    EXPECT_EQ(w[4], 32);
    if (c.tierZeroWeight == 0) {
      EXPECT_GE(choice, 4);
    }
  }
}

TEST_F(BoardDecisionTest, TheDemoRulesDecideWithAtMostOneDrawAndAlikeFromTheSameSeed) {
  ASSERT_TRUE(battle->ai);
  troops(0, 3, 40, 100, 1, 8);
  troops(1, 5, 90, 100, 1, 12);
  put(1, 2, true);
  leader(1)->hp = 30;
  side(1)->itemPoints = 2;
  game_AiDecision::deciding = 1;
  for (jlong seed = 1; seed < 40; ++seed) {
    game_BattleScreen::randomSeed = seed;
    battle->ai->decide();
    const jint action = battle->ai->action;
    const jint choice = battle->ai->choice;
    const jlong after = game_BattleScreen::randomSeed;
    game_BattleScreen::randomSeed = seed;
    game_BattleScreen::random(1);
    EXPECT_TRUE(after == seed || after == game_BattleScreen::randomSeed) << "one draw at most";
    EXPECT_GE(choice, 1);
    EXPECT_LE(choice, 9);
    game_BattleScreen::randomSeed = seed;
    battle->ai->decide();
    EXPECT_EQ(battle->ai->action, action);
    EXPECT_EQ(battle->ai->choice, choice) << "the same seed, the same pick";
  }
}

}  // namespace
}  // namespace ovix_test
