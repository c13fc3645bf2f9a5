// The reel results of a spin on the demo's level 0, the reels set directly: which results
// play with which combo, the item after the results and before the fire, the end of the
// battle as soon as a leader is gone, and the turn order that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/Page.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "runtime/Natives.h"
#include "tests/game/core/battle/TurnBoardFixture.h"

namespace ovix_test {
namespace {

using ReelResultsTest = TurnBoardTest;

// One call of playNextReelResult: the reel it leaves `reelIndex` at, and the action label.
struct Step {
  jint reelIndex;
  std::string notice;
};

struct SpinCase {
  jint reels[3];
  std::vector<Step> steps;
};

TEST_F(ReelResultsTest, EachSymbolPlaysOnceWithTheLaterReelsShowingItAsItsCombo) {
  // Symbol 4 is the chain (its definitions "Chain bolt 1-3"), 7 side 0's second unit type
  // ("Archer 1-4").
  const SpinCase cases[] = {
      {{4, 4, 7}, {{2, "Chain bolt 2"}, {3, "Archer 1"}}},
      {{4, 7, 4}, {{1, "Chain bolt 2"}, {3, "Archer 1"}}},
      {{4, 4, 4}, {{3, "Chain bolt 3"}}},
      {{6, 7, 8}, {{1, "Soldier 1"}, {2, "Archer 1"}, {3, "Knight 1"}}},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.reels[0]) + "," + std::to_string(c.reels[1]) + "," +
                 std::to_string(c.reels[2]));
    restart();
    setReels(c.reels[0], c.reels[1], c.reels[2]);
    battle->reelIndex = 0;
    battle->usedSymbols = 0;
    for (const Step& step : c.steps) {
      battle->playNextReelResult();
      EXPECT_EQ(battle->reelIndex, step.reelIndex);
      EXPECT_EQ(textOf(battle->notice->textSprite), step.notice);
      EXPECT_EQ(battle->state, 7);
    }
    jint used = 0;
    for (jint s : c.reels) used |= 1 << s;
    EXPECT_EQ(battle->usedSymbols, used);
    // The spin is played: the next call resolves the turn.
    battle->playNextReelResult();
    EXPECT_EQ(battle->state, 11);
    EXPECT_EQ(battle->isJackpot(), c.reels[0] == c.reels[1] && c.reels[1] == c.reels[2]);
  }
}

TEST_F(ReelResultsTest, ThreeEqualSymbolsKeepTheSideAndTheOthersPassTheTurn) {
  struct Case {
    jint reels[3];
    jint nextSide;
    jint repeats;
    jint jackpots;
    jint otherPoints;
  };
  const Case cases[] = {{{4, 4, 4}, 0, 1, 1, 0}, {{4, 4, 7}, 1, 0, 0, 1}};
  for (const Case& c : cases) {
    restart();
    setReels(c.reels[0], c.reels[1], c.reels[2]);
    battle->reelIndex = 3;
    battle->playNextReelResult();
    ASSERT_EQ(battle->state, 11);
    battle->nextTurn(battle->isJackpot());
    EXPECT_EQ(battle->sideToMove, c.nextSide);
    EXPECT_EQ(battle->currentSide, battle->sides->data[c.nextSide]);
    EXPECT_EQ(battle->repeatTurns, c.repeats);
    EXPECT_EQ(battle->sides->data[0]->jackpots, c.jackpots);
    EXPECT_EQ(battle->sides->data[1]->itemPoints, c.otherPoints);
    EXPECT_EQ(battle->turnCount, 1);
    EXPECT_EQ(battle->state, game_BattleScreen::kSlidingIn);
    if (c.repeats == 1) {
      EXPECT_EQ(textOf(battle->notice->textSprite), "Extra turn!");
    }
  }
}

TEST_F(ReelResultsTest, TheStatesPlayTheSpinAndGiveThreeEqualSymbolsAnotherTurnAfterTheDelay) {
  setReels(4, 4, 4);
  battle->state = game_BattleScreen::kResultDelay;
  battle->delay = 0;
  std::vector<jint> states;
  for (int frame = 0; frame < 900 && battle->turnCount == 0; ++frame) {
    frames(1);
    if (states.empty() || states.back() != battle->state) states.push_back(battle->state);
  }
  ASSERT_EQ(battle->turnCount, 1);
  // The chain's delay, then the resolution's, then the same side's next turn.
  EXPECT_EQ(states, (std::vector<jint>{game_BattleScreen::kResultDelay,
                                       game_BattleScreen::kResolutionDelay,
                                       game_BattleScreen::kSlidingIn}));
  EXPECT_EQ(battle->sideToMove, 0);
  EXPECT_EQ(battle->repeatTurns, 1);
}

TEST_F(ReelResultsTest, ALeaderGoneAfterTheFirstResultEndsTheBattleBeforeTheOtherReels) {
  setReels(6, 7, 8);
  battle->playNextReelResult();
  ASSERT_EQ(battle->reelIndex, 1);
  const size_t units = unitsOf(0).size();
  leader(1)->takeDamage(100000);
  battle->playNextReelResult();
  EXPECT_EQ(battle->state, game_BattleScreen::kOver);
  EXPECT_EQ(battle->result, 0);
  EXPECT_EQ(battle->reelIndex, 1);
  EXPECT_EQ(unitsOf(0).size(), units);
  EXPECT_TRUE(battle->endBanner->visible);
  // A tap anywhere leaves.
  EXPECT_EQ(battle->hotspots->hitTest(10, 10), game_BattleScreen::kContinueHotspot);
}

// The practice's closing message comes after a win and after a defeat alike, before the
// banner that gives the result: its page asks nothing that the banner answers.
TEST_F(ReelResultsTest, ThePracticesEndReadsTheSameBesideAWinAndADefeat) {
  const struct {
    const char* what;
    jint fallen;  // the side whose leader is gone
    const char* banner;
  } cases[] = {{"won", 1, "Victory!"}, {"lost", 0, "Defeat!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    battle->mode = game_BattleScreen::kTutorialBattle;
    setReels(6, 7, 8);
    leader(c.fallen)->takeDamage(100000);
    battle->playNextReelResult();
    ASSERT_EQ(battle->state, game_BattleScreen::kOver);
    EXPECT_EQ(battle->result, 1 - c.fallen);
    EXPECT_EQ(textOf(battle->endBanner->textSprite), c.banner);
    ASSERT_TRUE(battle->infoPopup->active);
    ASSERT_EQ(battle->infoPopup->pageList.get(), ovix_Loadable::get(237).get());
    std::vector<std::string> texts;
    const game_PageElement__array__ref& elements = battle->infoPopup->pageList->pages->data[0]->elements;
    for (jint i = 0; i < elements->length; ++i) {
      if (elements->data[i]->text) texts.push_back(javaStringToPlatformString(elements->data[i]->text));
    }
    EXPECT_GE(texts.size(), 2u);
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.find('?') != std::string::npos; }))
        << testing::PrintToString(texts);
  }
}

// Both devices of a battle against a peer show its end: each the result of its own
// player, in words and in the picture (65 a win, 64 a defeat). Versus names the winner
// over the picture of the player's result. Without a peer the person plays side 0 (and
// side 1 too where no computer does): the winning side's text and picture stand.
TEST_F(ReelResultsTest, TheEndBannerShowsTheResultOfThePlayerOfThisDevice) {
  using B = game_BattleScreen;
  const struct {
    const char* what;
    jint mode;
    jint remote;  // the side the peer plays; -1 none
    jint winner;
    const char* text;
    jint picture;
  } cases[] = {
      {"quick battle won by side 0", B::kQuickBattle, -1, 0, "Victory!", 65},
      {"quick battle won by side 1", B::kQuickBattle, -1, 1, "Defeat!", 64},
      {"campaign battle won by side 1", B::kCampaignBattle, -1, 1, "Defeat!", 64},
      {"practice won by side 0", B::kTutorialBattle, -1, 0, "Victory!", 65},
      {"played on side 0, side 0 wins", B::kQuickBattle, 1, 0, "Victory!", 65},
      {"played on side 0, side 1 wins", B::kQuickBattle, 1, 1, "Defeat!", 64},
      {"played on side 1, side 1 wins", B::kQuickBattle, 0, 1, "Victory!", 65},
      {"played on side 1, side 0 wins", B::kQuickBattle, 0, 0, "Defeat!", 64},
      {"versus on side 1, side 1 wins", B::kVersusBattle, 0, 1, "Bo wins the battle!", 65},
      {"versus on side 1, side 0 wins", B::kVersusBattle, 0, 0, "Ann wins the battle!", 64},
      {"versus on side 0, side 0 wins", B::kVersusBattle, 1, 0, "Ann wins the battle!", 65},
  };
  ASSERT_TRUE(ovix_Image::get(64) && ovix_Image::get(65));
  ASSERT_NE(ovix_Image::get(64).get(), ovix_Image::get(65).get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    battle->mode = c.mode;
    battle->side0->name = jstrLatin1("Ann");
    battle->side1->name = jstrLatin1("Bo");
    if (c.remote >= 0) battle->sides->data[c.remote]->remote = true;
    setReels(6, 7, 8);
    leader(1 - c.winner)->takeDamage(100000);
    battle->playNextReelResult();
    ASSERT_EQ(battle->state, game_BattleScreen::kOver);
    EXPECT_EQ(battle->result, c.winner);
    EXPECT_EQ(textOf(battle->endBanner->textSprite), c.text);
    EXPECT_EQ(battle->endBanner->image.get(), ovix_Image::get(c.picture).get());
  }
}

TEST_F(ReelResultsTest, WinnerIsTheSideWhoseOpponentsLeaderIsGoneAndSideZeroWhenBothAre) {
  EXPECT_EQ(battle->winner(), -1);
  leader(0)->takeDamage(100000);
  EXPECT_EQ(battle->winner(), 1);
  leader(1)->takeDamage(100000);
  EXPECT_EQ(battle->winner(), 0);
}

TEST_F(ReelResultsTest, TheChosenItemIsUsedAfterTheResultsAndBeforeTheFire) {
  battle->currentSide->itemPoints = 10;
  const game_ItemSlot__ref heal = battle->itemSlots->data[0]->data[1];
  ASSERT_EQ(heal->kind, 13);
  battle->pendingSlot = heal;
  setReels(6, 7, 8);
  for (jint i = 0; i < 3; ++i) battle->playNextReelResult();
  EXPECT_EQ(battle->currentSide->itemPoints, 10);
  battle->playNextReelResult();
  EXPECT_EQ(textOf(battle->notice->textSprite), "Heal");
  EXPECT_EQ(battle->currentSide->itemPoints, 10 - heal->cost);
  EXPECT_FALSE(battle->pendingSlot);
  EXPECT_EQ(battle->state, 7);
  EXPECT_EQ(battle->delay, 36);
  battle->playNextReelResult();
  EXPECT_EQ(battle->state, 11);
}

}  // namespace
}  // namespace ovix_test
