// The computer player's decision on the demo's battle: rules that hold while all their
// conditions do, the sort heaviest first, the weighted pick of a kind code (the base
// weights by level, versus battles, the double shot, a negative rule, entry 0 reset each
// time) with exactly one or no draw from the battle's generator, the item rule's
// affordability and saving for the strike, and the battle handing entry 0 and its
// layouts and sides to the computer player.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/ai/AiDecision.h"
#include "game/core/ai/Rule.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "tests/game/core/ai/AiFixture.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

game_Rule__ref ruleOf(jint choice, jint weight, std::vector<game_Condition__ref> conditions) {
  auto rule = make<game_Rule>();
  rule->choice = choice;
  rule->weight = weight;
  rule->conditions = conditionArray(std::move(conditions));
  return rule;
}

game_AiDecision__ref decisionOf(std::vector<game_Rule__ref> rules) {
  auto decision = make<game_AiDecision>();
  decision->rules = make<game_Rule__array>(static_cast<jint>(rules.size()));
  for (size_t i = 0; i < rules.size(); ++i) decision->rules->data[i] = rules[i];
  return decision;
}

TEST(RuleTest, HoldsWhileEveryConditionHoldsInOrder) {
  EXPECT_TRUE(ruleOf(1, 1, {})->allConditionsTrue()) << "no conditions";
  auto a = make<CountingCondition>(1);
  auto b = make<CountingCondition>(0);
  auto c = make<CountingCondition>(1);
  EXPECT_FALSE(ruleOf(1, 1, {a, b, c})->allConditionsTrue());
  EXPECT_EQ(a->evaluations, 1);
  EXPECT_EQ(b->evaluations, 1);
  EXPECT_EQ(c->evaluations, 0) << "the rest are not evaluated";
  b->value = 5;
  EXPECT_TRUE(ruleOf(1, 1, {a, b, c})->allConditionsTrue());
  EXPECT_EQ(c->evaluations, 1);
}

TEST(RuleTest, TheDecisionSortsItsRulesHeaviestFirst) {
  auto decision = decisionOf({ruleOf(1, -5, {}), ruleOf(2, 10, {}), ruleOf(3, 3, {}),
                              ruleOf(4, 10, {}), ruleOf(5, -128, {})});
  decision->decide();
  std::vector<jint> weights;
  for (jint i = 0; i < decision->rules->length; ++i) {
    weights.push_back(decision->rules->data[i]->weight);
  }
  EXPECT_EQ(weights, (std::vector<jint>{10, 10, 3, -5, -128}));
}

class AiDecisionTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    startBattle(game_BattleScreen::kQuickBattle);
  }

  // The pick for `action`, checked to draw exactly one number (or none) from the
  // battle's generator: the number the generator gives next decides among `weights`.
  jint pick(const game_AiDecision__ref& decision, jint action, jlong seed) {
    decision->action = action;
    game_BattleScreen::randomSeed = seed;
    const jint answer = decision->chooseWeighted();
    drew = game_BattleScreen::randomSeed != seed;
    if (drew) {
      jlong replay = seed;
      game_BattleScreen::randomSeed = replay;
      jint total = 0;
      const jint* w = game_AiDecision::choiceWeights->data;
      for (jint i = 0; i < 10; ++i) total += w[i];
      const jint r = game_BattleScreen::random(total - 1);
      EXPECT_EQ(game_BattleScreen::randomSeed, seedAfterOneDraw(seed)) << "one draw";
      jint sum = 0;
      jint expected = 9;
      for (jint i = 0; i < 9; ++i) {
        sum += w[i];
        if (r < sum) {
          expected = i;
          break;
        }
      }
      EXPECT_EQ(answer, expected) << "seed " << seed;
    }
    return answer;
  }

  static jlong seedAfterOneDraw(jlong seed) {
    const jlong saved = game_BattleScreen::randomSeed;
    game_BattleScreen::randomSeed = seed;
    game_BattleScreen::random(1);
    const jlong after = game_BattleScreen::randomSeed;
    game_BattleScreen::randomSeed = saved;
    return after;
  }

  std::vector<jint> weights() const {
    const jint* w = game_AiDecision::choiceWeights->data;
    return std::vector<jint>(w, w + 10);
  }

  game_Player__ref side(jint s) const { return battle->sides->data[s]; }

  bool drew = false;
};

TEST_F(AiDecisionTest, TheBattleHandsEntryZeroItsLayoutsAndSides) {
  ASSERT_TRUE(battle->ai);
  EXPECT_EQ(battle->ai.get(), ovix_Loadable::get(0).get());
  EXPECT_GT(battle->ai->rules->length, 0) << "the demo's rules";
  EXPECT_EQ(game_AiDecision::layouts.get(), battle->layouts.get());
  EXPECT_EQ(game_AiDecision::sides.get(), battle->sides.get());
  EXPECT_EQ(game_AiDecision::sideOf(1).get(), battle->side1.get());
  EXPECT_FALSE(game_AiDecision::sideOf(2));
  EXPECT_FALSE(game_AiDecision::leaderOf(-1));
  EXPECT_EQ(game_AiDecision::unitCountOf(7), 0);
}

TEST_F(AiDecisionTest, LevelZeroWithoutTrueRulesPicksAmongKindCodesOneToNine) {
  auto decision = decisionOf({ruleOf(7, 100, {make<CountingCondition>(0)})});
  game_AiDecision::deciding = 1;
  side(1)->level = 0;
  std::set<jint> seen;
  for (jlong seed = 0; seed < 300; ++seed) {
    seen.insert(pick(decision, -1, seed * 7919));
    ASSERT_TRUE(drew);
    EXPECT_EQ(weights(), (std::vector<jint>{0, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
  }
  EXPECT_EQ(seen, (std::set<jint>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AiDecisionTest, BaseWeightsFollowTheLevel) {
  auto decision = decisionOf({});
  game_AiDecision::deciding = 0;
  const jint expected[] = {32, 16, 8, 3, 2, 1, 1, 1, 1, 0, 0};
  for (jint level = 0; level <= 10; ++level) {
    side(0)->level = level;
    pick(decision, -1, 99);
    EXPECT_EQ(weights()[5], expected[level]) << level;
    EXPECT_EQ(drew, expected[level] > 0) << level;
  }
  // Level 9 and above: no weight at all, so the fallback 2 without a draw.
  EXPECT_EQ(pick(decision, -1, 99), 2);
}

TEST_F(AiDecisionTest, PicksWithoutADraw) {
  game_AiDecision::deciding = 0;
  auto decision = decisionOf({});
  // After a double shot the answer is 5 whatever the weights.
  EXPECT_EQ(pick(decision, game_AiDecision::kDoubleShot, 1234), 5);
  EXPECT_FALSE(drew);
  // Versus battles have no base weight: with no true rule the total is 0.
  battle->mode = game_BattleScreen::kVersusBattle;
  EXPECT_EQ(pick(decision, -1, 1234), 2);
  EXPECT_FALSE(drew);
  // A true rule there is the only weight.
  auto versus = decisionOf({ruleOf(6, 3, {make<CountingCondition>(1)})});
  EXPECT_EQ(pick(versus, -1, 1234), 6);
  EXPECT_TRUE(drew);
}

TEST_F(AiDecisionTest, RulesAddTheirWeightWhileTheyHold) {
  game_AiDecision::deciding = 0;
  side(0)->level = 0;
  auto holds = make<CountingCondition>(1);
  auto decision = decisionOf({ruleOf(4, -32, {holds}), ruleOf(9, 20, {holds})});
  for (jlong seed = 0; seed < 200; ++seed) {
    EXPECT_NE(pick(decision, -1, seed * 104729), 4) << "removed while the rule holds";
  }
  EXPECT_EQ(weights(), (std::vector<jint>{0, 32, 32, 32, 0, 32, 32, 32, 32, 52}));
  holds->value = 0;
  pick(decision, -1, 5);
  EXPECT_EQ(weights()[4], 32);
  EXPECT_EQ(weights()[9], 32);
}

TEST_F(AiDecisionTest, KindCodeZeroIsNeverAimedAt) {
  // Whatever an earlier decision left in entry 0 (the reel shows no symbol for it), a
  // pick starts it at 0 again.
  game_AiDecision::deciding = 0;
  auto decision = decisionOf({});
  for (jlong seed = 0; seed < 100; ++seed) {
    game_AiDecision::choiceWeights->data[0] = 1000;
    EXPECT_NE(pick(decision, -1, seed), 0);
    EXPECT_EQ(weights()[0], 0);
  }
}

TEST_F(AiDecisionTest, TheStrikeFirstAndSavingForIt) {
  const jint s = 0, o = 1;
  game_AiDecision::deciding = s;
  auto decision = decisionOf({});
  const jint demoStrikePrice = battle->sideItem(s, game_AiDecision::kStrike, 0)->stat0;
  side(s)->itemPoints = demoStrikePrice;
  EXPECT_EQ(decision->chooseAction(), game_AiDecision::kStrike);
  EXPECT_TRUE(game_AiDecision::canAfford(s, game_AiDecision::kStrike));
  side(s)->itemPoints = demoStrikePrice - 1;
  EXPECT_FALSE(game_AiDecision::canAfford(s, game_AiDecision::kStrike));

  // The strike at 10 for both and the summon at 3: the side holding 3 points misses 7.
  // The other side missing 5 gets there first, so the later steps decide (a summon with
  // no units); missing 8, it is behind, so the side saves.
  for (jint side = 0; side < 2; ++side) {
    battle->sideItem(side, game_AiDecision::kStrike, 0)->stat0 = 10;
  }
  battle->sideItem(s, game_AiDecision::kSummon, 0)->stat0 = 3;
  const jint healPrice = battle->sideItem(s, game_AiDecision::kHeal, 0)->stat0;
  ASSERT_GT(healPrice, 3) << "no heal for the leader";
  side(s)->itemPoints = 3;
  side(o)->itemPoints = 5;
  EXPECT_EQ(game_AiDecision::shortfall(s, game_AiDecision::kStrike), 7);
  EXPECT_EQ(decision->chooseAction(), game_AiDecision::kSummon);
  side(o)->itemPoints = 2;
  EXPECT_EQ(decision->chooseAction(), game_AiDecision::kNoItem);
  // A strike the other side cannot buy at all is always worth saving for.
  battle->sideItem(o, game_AiDecision::kStrike, 0)->stat0 = 0;
  side(o)->itemPoints = 100;
  EXPECT_EQ(decision->chooseAction(), game_AiDecision::kNoItem);
  // Without a price the strike is no reason to save.
  battle->sideItem(s, game_AiDecision::kStrike, 0)->stat0 = 0;
  EXPECT_EQ(decision->chooseAction(), game_AiDecision::kSummon);
}

}  // namespace
}  // namespace ovix_test
