// The campaign's battles seen from the map: the result of a battle as a table of cases
// (money, streak, score, counters, completion, experience, hint, notices, achievement
// bits), starting a level (fee, boards, opponent, a refused start), the sequence of
// panels after a result, the experience that then flows in, and what is saved while the
// result is still shown, with the selected item kept among the looks, and every change
// made from the edges of a loadable block saved as one that loads back. Over a map made in
// memory and an object table of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/text/Font.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/Page.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "game/core/scene/SpriteBatch.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/UpgradeRow.h"
#include "game/frontend/UpgradeScreen.h"
#include "runtime/String.h"
#include "tests/game/frontend/CampaignFixture.h"
#include "tests/support/FakeFont.h"

namespace ovix_test {
namespace {

constexpr jint kTableSize = 256;

// A page list of one page, so that the info popup opens on it.
game_PageList__ref onePageList(jint achievementId = -1) {
  auto list = make<game_PageList>();
  list->achievementId = achievementId;
  list->pages = make<game_Page__array>(1);
  auto page = make<game_Page>();
  page->elements = make<game_PageElement__array>(0);
  list->pages->data[0] = page;
  return list;
}

game_Upgrade__ref notice(jint tag, const char* title) {
  auto u = make<game_Upgrade>();
  u->tag = tag;
  u->title = platformStringToJavaString(title);
  u->description = platformStringToJavaString("body");
  return u;
}

std::vector<LevelSpec> mixedLevels();

class CampaignResultsTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    savedTable_ = ovix_Loadable::objectTable;
    ovix_Loadable::objectTable = make<ovix_Loadable__array>(kTableSize);
    for (jint e : {203, 206, 208, 209, 210}) put(e, onePageList());
    put(101, notice(4, "point"));
    put(102, notice(1, "level"));
    auto weights = make<game_WeightTable>();
    put(98, weights);
    game_BattleScreen::upgrades = make<game_Upgrade__array>(4);
    for (jint i = 0; i < 4; ++i) game_BattleScreen::upgrades->data[i] = notice(i, "upgrade");
    battle = make<game_BattleScreen>();
    game_BattleScreen::instance = battle;
    auto fonts = make<ovix_Font__array>(4);
    for (jint i = 0; i < 4; ++i) fonts->data[i] = make<FakeFont>();
    ovix_Font::fonts = fonts;
  }
  void TearDown() override {
    ovix_Font::fonts = nullptr;
    game_BattleScreen::instance = nullptr;
    game_BattleScreen::upgrades = nullptr;
    battle = nullptr;
    ovix_Loadable::objectTable = savedTable_;
    CampaignTest::TearDown();
  }
  static jint colourOf(const game_SpriteBatch& batch, jint handle) {
    return batch.slotColour->data[batch.slotOfHandle->data[handle]];
  }
  void put(jint entry, const ovix_Loadable__ref& o) { ovix_Loadable::objectTable->data[entry] = o; }
  ovix_Loadable__ref at(jint entry) { return ovix_Loadable::objectTable->data[entry]; }

  // The player at the start of level l.
  void atLevel(jint l) {
    game_Player& p = *campaign->player;
    p.addXp(game_Player::xpTable->data[l] - p.xp);
    ASSERT_EQ(p.level, l);
  }
  // A new campaign with the player at level 2 and the money, level i selected (won first
  // when asked).
  void selectWith(jint i, jint money, bool completed) {
    makeCampaign(mixedLevels());
    atLevel(2);
    campaign->money = money;
    if (completed) campaign->completionOrder->data[i] = 1;
    campaign->selectLevel(i);
  }
  // The battle of level i just ended.
  void finish(jint i, bool won, bool left = false, jint turns = 1) {
    campaign->setSelected(i);
    battle->turnCount = turns;
    campaign->battleFinished(won ? 0 : 1, left, 2);
  }

  game_BattleScreen__ref battle;

 private:
  ovix_Loadable__array__ref savedTable_;
};

// Levels by index: regular 0, 12, 30, 33, 3, 4, 5; bonus; finals 45 and 31.
std::vector<LevelSpec> mixedLevels() {
  std::vector<LevelSpec> l;
  for (jint n : {0, 12, 30, 33, 3, 4, 5}) l.push_back({n, 10, 100 + 60 * static_cast<jint>(l.size()), 200});
  l.push_back({17, 0, 600, 300});
  l.push_back({45, 10, 700, 300});
  l.push_back({31, 10, 800, 300});
  return l;
}
constexpr jint kBonus = 7;
constexpr jint kFinal45 = 8;
constexpr jint kFinal31 = 9;

struct ResultCase {
  const char* what;
  jint level;        // index
  jint playerLevel;
  jint streakBefore;
  bool won;
  bool left;
  jint turns;
  // Expected after the result.
  jint moneyChange;  // money after minus money before (50, the fee already paid)
  jint streak;
  jint scoreGain;
  jint xp;           // pending
  jint wins, losses, quits;
  bool panel;
};

TEST_F(CampaignResultsTest, ABattlesResultChangesTheProgressAsTheRulesSay) {
  const ResultCase cases[] = {
      // won: fee back with the prize; XP (number * 100 + level * 10 + 700) * 1.7, even
      {"number 12 at level 3", 1, 3, 0, true, false, 1, 10 + 40, 1, 900, 3280, 1, 0, 0, true},
      {"streak 9 becomes 10", 4, 0, 9, true, false, 1, 10 + 15, 10, 300 + 9 * 300, 1700, 1, 0, 0, true},
      {"streak 10 stays 10", 4, 0, 10, true, false, 1, 10 + 15, 10, 300 + 10 * 300, 1700, 1, 0, 0, true},
      {"regular 30 or more pays 275", 3, 4, 0, true, false, 1, 10 + 275, 1, 1000, 6868, 1, 0, 0, true},
      {"level 30 wins no XP", 2, 30, 0, true, false, 1, 10 + 275, 1, 100, 0, 1, 0, 0, true},
      {"final 45", kFinal45, 0, 0, true, false, 1, 10, 1, 15000, 8840, 1, 0, 0, true},
      {"final 31, lower clamp", kFinal31, 0, 0, true, false, 1, 10, 1, 2000, 6460, 1, 0, 0, true},
      {"bonus 17", kBonus, 0, 3, true, false, 1, 20, 3, 0, 0, 0, 0, 0, true},
      // lost: the fee is gone, the streak falls by 2
      {"loss from streak 2", 4, 1, 2, false, false, 3, 0, 0, 0, 320, 0, 1, 0, true},
      {"loss from streak 5", 4, 1, 5, false, false, 3, 0, 3, 0, 320, 0, 1, 0, true},
      {"loss at level 30", 4, 30, 0, false, false, 3, 0, 0, 0, 0, 0, 1, 0, true},
      {"left after the first turn", 4, 2, 4, false, true, 1, 0, 2, 0, 140, 0, 0, 1, true},
      {"left before the first turn", 4, 2, 4, false, true, 0, 10, 4, 0, 0, 0, 0, 0, false},
      {"bonus lost", kBonus, 0, 4, false, false, 3, 0, 4, 0, 0, 0, 0, 0, false},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    makeCampaign(mixedLevels());
    if (c.level == kBonus) campaign->levels->data[kBonus]->firstValue = 17;
    atLevel(c.playerLevel);
    campaign->streak = c.streakBefore;
    campaign->money = 50;
    const jint xpBefore = campaign->player->xp;
    finish(c.level, c.won, c.left, c.turns);
    EXPECT_EQ(campaign->money - 50, c.moneyChange);
    EXPECT_EQ(campaign->streak, c.streak);
    EXPECT_EQ(campaign->score, c.scoreGain);
    EXPECT_EQ(campaign->pendingXp, c.xp);
    EXPECT_EQ(campaign->player->xp, xpBefore) << "the XP waits for the panels";
    EXPECT_EQ(campaign->wins, c.wins);
    EXPECT_EQ(campaign->losses, c.losses);
    EXPECT_EQ(campaign->quitLosses, c.quits);
    EXPECT_EQ(campaign->player->selectedItem, 2);
    EXPECT_EQ(campaign->state == game_CampaignScreen::kResult, c.panel);
    EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), c.panel ? 0 : -1);
    const bool regularWin = c.won && c.level != kBonus && c.level < kFinal45;
    EXPECT_EQ(campaign->isCompleted(c.level), regularWin);
    EXPECT_EQ(campaign->completedCount, regularWin ? 2 : 1);
    if (c.panel) {
      EXPECT_EQ(campaign->resultStep, 1);
      EXPECT_EQ(campaign->resultPanel->experienceShown, c.xp > 0);
      EXPECT_EQ(campaign->resultPanel->changeShown, c.scoreGain != 0);
    }
  }
}

TEST_F(CampaignResultsTest, AWinMovesTheLevelsMarkerToTheDoneBatchAndTheLossesKeepTheSums) {
  makeCampaign(mixedLevels());
  campaign->money = 50;
  const jint openBefore = campaign->openMarkers->count;
  finish(1, true);
  EXPECT_EQ(campaign->completionOrder->data[1], 2);
  EXPECT_EQ(campaign->openMarkers->count, openBefore - 1);
  EXPECT_EQ(campaign->doneMarkers->count, 2);
  EXPECT_EQ(campaign->winLevelSum, 12);
  finish(4, false);
  finish(5, false, true);
  EXPECT_EQ(campaign->lossLevelSum, 3);
  EXPECT_EQ(campaign->quitLossLevelSum, 4);
  EXPECT_EQ(campaign->resultPanel->amountShown, true) << "the fee lost: " << campaign->shownMoney;
  EXPECT_EQ(campaign->shownMoney, -10);
}

// A score at its most stays there: the block it is saved in refuses a score below 0.
TEST_F(CampaignResultsTest, TheScoreIsHeldAtItsMostRatherThanWrapped) {
  makeCampaign(mixedLevels());
  campaign->money = 50;
  campaign->score = INT32_MAX - 100;
  finish(kFinal45, true);
  EXPECT_EQ(campaign->score, INT32_MAX);
}

TEST_F(CampaignResultsTest, TheBeginnersHintFollowsTheFirstThreeCountedLossesOnly) {
  makeCampaign(mixedLevels());
  finish(4, false, true, 0);  // left before the first turn: not counted
  EXPECT_FALSE(campaign->pendingNotice);
  for (int loss = 1; loss <= 4; ++loss) {
    SCOPED_TRACE(loss);
    finish(4, false);
    EXPECT_EQ(campaign->pendingNotice.get(), loss <= 3 ? at(203).get() : nullptr);
  }
  makeCampaign(mixedLevels());
  atLevel(3);
  finish(4, false);
  EXPECT_FALSE(campaign->pendingNotice) << "above level 2";
}

TEST_F(CampaignResultsTest, APageListIsAnnouncedOnceAllItsHoldersAreWonItsBitAtEachWin) {
  std::vector<LevelSpec> l = mixedLevels();
  game_PageList__ref shared = onePageList(35);  // bit 3
  l[4].pages = shared;
  l[5].pages = shared;
  makeCampaign(l);
  campaign->achievementMask = 0;
  finish(4, true);
  EXPECT_FALSE(campaign->pendingNotice) << "level 5 still holds it";
  EXPECT_EQ(campaign->achievementMask, 1 << 3);
  campaign->achievementMask = 0;
  campaign->endResult();
  finish(5, true);
  EXPECT_EQ(campaign->pendingNotice.get(), shared.get());
  EXPECT_EQ(campaign->achievementMask, 1 << 3);
}

TEST_F(CampaignResultsTest, TheCampaignEndRevealsTheFinalsAndSelectsTheNextLevel) {
  // Six levels: four regular (level 0 done), two finals.
  makeCampaign(diagonalLevels(6));
  EXPECT_LT(campaign->levels->data[4]->marker, 0) << "finals hidden";
  finish(1, true);
  EXPECT_NE(campaign->pendingNotice.get(), at(206).get());
  campaign->endResult();
  campaign->infoPopup->active = false;
  finish(2, true);
  EXPECT_EQ(campaign->completedCount, 3);
  EXPECT_EQ(campaign->pendingNotice.get(), at(206).get()) << "the campaign end replaces others";
  EXPECT_GE(campaign->levels->data[4]->marker, 0);
  EXPECT_GE(campaign->levels->data[5]->marker, 0);
  EXPECT_EQ(campaign->selected, 4);
}

// ---- Starting ----------------------------------------------------------------------------

TEST_F(CampaignResultsTest, StartingFillsTheOpponentAndARefusedStartChangesNothing) {
  std::vector<LevelSpec> l = mixedLevels();
  makeCampaign(l);
  campaign->levels->data[4]->text = platformStringToJavaString("a text");
  campaign->levels->data[4]->option = 3;
  campaign->levels->data[4]->byteValue = 7;  // no such board: the battle refuses it
  atLevel(2);
  campaign->money = 40;
  campaign->selectLevel(4);
  ASSERT_TRUE(campaign->isSelectedPlayable());
  campaign->startBattle();
  const game_Player& o = *campaign->opponent;
  EXPECT_EQ(o.money, 10);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.picture.get() == nullptr, false);
  EXPECT_EQ(o.selectedItem, 3);
  jint spread = 0;
  for (jint i = 0; i < game_Player::kSkills; ++i) spread += o.skillLevels->data[i];
  EXPECT_EQ(spread, 3) << "as many skill points as the level number";
  EXPECT_EQ(campaign->money, 40) << "the fee comes back";
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->selected, 4) << "the map stays";

  // Too poor (the notice below says why), or experience still flowing in: no battle.
  campaign->money = 5;
  campaign->opponent->level = -1;
  campaign->startBattle();
  EXPECT_EQ(campaign->opponent->level, -1);
  campaign->money = 40;
  campaign->pendingXp = 10;
  campaign->startBattle();
  EXPECT_EQ(campaign->opponent->level, -1);
}

TEST_F(CampaignResultsTest, AStartThePlayerCannotPayShowsTheShortfallUntilATapOrTheFireKey) {
  struct Case {
    const char* what;
    jint level;  // index
    jint money;
    bool completed;
    jint shortfall;  // 0: no notice
    bool byKey;      // closed by the fire key, else by a tap
  };
  const Case cases[] = {
      {"five coins short", 4, 5, false, 5, true},
      {"no coins at all", 4, 0, false, 10, false},
      {"beyond the cap: the money is not what keeps it closed", 2, 0, false, 0, false},
      {"completed", 4, 0, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selectWith(c.level, c.money, c.completed);
    campaign->opponent->level = -1;
    campaign->startBattle();
    EXPECT_EQ(campaign->opponent->level, -1) << "no battle";
    EXPECT_EQ(campaign->money, c.money);
    if (c.shortfall == 0) {
      EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
      EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), -1);
      continue;
    }
    ASSERT_EQ(campaign->state, game_CampaignScreen::kResult);
    EXPECT_EQ(campaign->resultStep, game_CampaignScreen::kShortfallStep);
    EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), 0) << "over everything";
    std::string body = utf8(static_cast<FakeTextSprite*>(campaign->noticePanel->bodyText.get())->text);
    std::replace(body.begin(), body.end(), '\n', ' ');
    EXPECT_NE(body.find("need " + std::to_string(c.shortfall) + " more coins"), std::string::npos) << body;
    EXPECT_EQ(utf8(static_cast<FakeTextSprite*>(campaign->noticePanel->titleText.get())->text),
              "Not enough coins");
    // Closed by the fire key or by a tap anywhere, which starts nothing even now that the
    // coins are there.
    campaign->money = 100;
    if (c.byKey) {
      campaign->keyPressed(7);
    } else {
      campaign->pointerPressed(kScreenWidth / 2, kScreenHeight / 2);
      campaign->pointerReleased(kScreenWidth / 2, kScreenHeight / 2);
    }
    EXPECT_EQ(campaign->opponent->level, -1);
    EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
    EXPECT_EQ(campaign->resultStep, 0);
    EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), -1);
    EXPECT_FALSE(campaign->infoPopup->active);
    EXPECT_EQ(campaign->player->points, 0) << "no level-up sequence";
  }
}

// The card of a level that cannot start says why, and the start button is ready only
// beside the card of a level it would start. Its cost is a warning only when the player
// lacks the coins.
TEST_F(CampaignResultsTest, ACardSaysWhyItsLevelCannotStart) {
  constexpr jint price = game_InfoBox::kCostColour, warning = game_InfoBox::kShortCostColour;
  struct Case {
    const char* what;
    jint level;  // index
    jint money;
    bool completed;
    const char* says;  // "" for no reason
    jint costColour;
  };
  const Case cases[] = {
      {"won already", 4, 50, true, "Won already", price},
      {"beyond the cap", 2, 50, false, "opens when your experience reaches level 4", price},
      {"not enough coins", 4, 5, false, "You need 5 more coins", warning},
      {"open", 4, 50, false, "", price},
      {"just enough coins", 4, 10, false, "", price},
      {"a bonus level", kBonus, 0, false, "", price},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selectWith(c.level, c.money, c.completed);
    std::string body = utf8(static_cast<FakeTextSprite*>(campaign->infoBox->bodyText.get())->text);
    std::replace(body.begin(), body.end(), '\n', ' ');
    if (*c.says != '\0') {
      EXPECT_NE(body.find(c.says), std::string::npos) << body;
    } else {
      EXPECT_EQ(body.find("Won already"), std::string::npos) << body;
      EXPECT_EQ(body.find("opens when"), std::string::npos) << body;
      EXPECT_EQ(body.find("more coins"), std::string::npos) << body;
    }
    EXPECT_EQ(campaign->selectedPlayable, *c.says == '\0');
    EXPECT_EQ(campaign->infoBox->costText->getColor(), c.costColour);
  }
}

// After a result the card is gone while the level stays selected: the start button waits,
// and a press on it (or Return) shows the card first; only the next starts that level.
TEST_F(CampaignResultsTest, AStartIsAlwaysOfTheLevelWhoseCardIsShown) {
  makeCampaign(mixedLevels());
  atLevel(2);
  finish(4, false);
  campaign->endResult();
  campaign->infoPopup->active = false;
  campaign->hotspots->remove(game_CampaignScreen::kHotPopup);
  campaign->pendingXp = 0;
  ASSERT_EQ(campaign->selected, 4);
  ASSERT_TRUE(campaign->isSelectedPlayable());
  EXPECT_FALSE(campaign->infoBoxVisible);
  const bool byKey[] = {false, true};
  for (bool key : byKey) {
    SCOPED_TRACE(key ? "by Return" : "by the start button");
    campaign->infoBoxVisible = false;
    campaign->chooseStartAnimation();
    campaign->opponent->level = -1;
    const auto press = [&] {
      if (key) {
        campaign->keyPressed(7);
      } else {
        campaign->onCommand(game_CampaignScreen::kHotStart);
      }
    };
    press();
    EXPECT_EQ(campaign->opponent->level, -1) << "no battle without the card";
    EXPECT_TRUE(campaign->infoBoxVisible);
    EXPECT_EQ(campaign->selected, 4);
    press();
    EXPECT_EQ(campaign->opponent->level, 3) << "level 4's battle";
  }
}

TEST_F(CampaignResultsTest, ABonusLevelIsOneAboveThePlayerAndTakesARandomBoard) {
  makeCampaign(mixedLevels());
  atLevel(4);
  campaign->selectLevel(kBonus);
  campaign->startBattle();
  EXPECT_EQ(campaign->levels->data[kBonus]->firstValue, 5);
  EXPECT_EQ(campaign->opponent->level, 5);
}

// ---- After the result --------------------------------------------------------------------

TEST_F(CampaignResultsTest, TheSequenceShowsTheLevelUpTheUpgradeAndThePointThenEnds) {
  struct Case {
    const char* what;
    jint level;        // index won
    jint playerLevel;  // before
    jint listLength;   // the battle's per-level notices
    std::vector<std::string> titles;
    jint points;
  };
  const Case cases[] = {
      {"no level-up", 4, 3, 4, {}, 0},
      {"one level", 0, 0, 4, {"level", "upgrade", "point"}, 1},
      {"a list without the level's entry", 0, 0, 0, {"level", "point"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeCampaign(mixedLevels());
    game_BattleScreen::upgrades = make<game_Upgrade__array>(c.listLength);
    for (jint i = 0; i < c.listLength; ++i) game_BattleScreen::upgrades->data[i] = notice(i, "upgrade");
    atLevel(c.playerLevel);
    campaign->player->points = 0;
    finish(c.level, true);
    std::vector<std::string> titles;
    for (int tap = 0; tap < 6 && campaign->state == game_CampaignScreen::kResult; ++tap) {
      campaign->advanceResult();
      if (campaign->state != game_CampaignScreen::kResult) break;
      EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), 0);
      titles.push_back(utf8(static_cast<FakeTextSprite*>(campaign->noticePanel->titleText.get())->text));
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(campaign->player->points, c.points);
    EXPECT_EQ(campaign->resultStep, 0);
    EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), -1);
  }
}

TEST_F(CampaignResultsTest, AResultCrossingTwoLevelsGivesTwoPoints) {
  makeCampaign(mixedLevels());
  atLevel(4);
  // Near the top of level 4, with its four points: the final's 8,908 XP reach past
  // level 5's span.
  campaign->player->addXp(game_Player::xpTable->data[5] - campaign->player->xp - 10);
  campaign->player->points = 4;
  finish(kFinal45, true);
  ASSERT_EQ(campaign->levelsGainedBy(campaign->pendingXp), 2);
  for (int tap = 0; tap < 6 && campaign->state == game_CampaignScreen::kResult; ++tap) campaign->advanceResult();
  EXPECT_EQ(campaign->player->points, 6);
  // The XP then arrives without another point, and a new game takes them all back.
  campaign->infoPopup->active = false;
  for (int frame = 0; frame < 1000 && campaign->pendingXp > 0; ++frame) campaign->update();
  EXPECT_EQ(campaign->player->level, 6);
  EXPECT_EQ(campaign->player->points, 6);
  campaign->player->resetProgress();
  EXPECT_EQ(campaign->player->points, 0);
}

TEST_F(CampaignResultsTest, ThePendingNoticeOpensWhenTheSequenceEnds) {
  makeCampaign(mixedLevels());
  atLevel(1);
  finish(4, false);
  ASSERT_TRUE(campaign->pendingNotice);
  campaign->advanceResult();  // 320 XP: no level-up
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_TRUE(campaign->infoPopup->active);
  EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotPopup), 0);
}

TEST_F(CampaignResultsTest, WonExperienceArrivesInSixtyFourthsOfTheSpanOutsideTheResult) {
  makeCampaign(diagonalLevels(8));
  finish(1, true);  // 1,360 XP at level 0, whose span is 1,000
  ASSERT_EQ(campaign->pendingXp, 1360);
  const jint span = campaign->player->nextLevelXp - campaign->player->levelXp;
  campaign->update();
  EXPECT_EQ(campaign->player->xp, 0) << "not while the result is shown";
  campaign->endResult();
  campaign->update();
  EXPECT_EQ(campaign->player->xp, span / 64);
  EXPECT_EQ(campaign->pendingXp, 1360 - span / 64);
  // Level 2 lies beyond level 0's cap and within level 1's.
  const jint colourBefore = colourOf(*campaign->openMarkers, campaign->levels->data[2]->marker);
  int frames = 0;
  while (campaign->player->level == 0 && frames++ < 200) campaign->update();
  EXPECT_EQ(campaign->player->level, 1);
  EXPECT_TRUE(campaign->infoPopup->active) << "page list 209 on reaching level 1";
  EXPECT_EQ(campaign->infoPopup->pageList.get(), at(209).get());
  EXPECT_NE(colourOf(*campaign->openMarkers, campaign->levels->data[2]->marker), colourBefore)
      << "markers recoloured";
  while (campaign->pendingXp > 0 && frames++ < 400) campaign->update();
  EXPECT_EQ(campaign->player->xp, 1360);
}

TEST_F(CampaignResultsTest, TheSavedBlockHoldsTheShownResultsExperienceAndPoints) {
  makeCampaign(mixedLevels());
  campaign->player->points = 0;
  finish(0, true);
  ovix_DataBuffer__ref reader = readerOf(savedBlock(campaign));
  makeCampaign(mixedLevels());
  campaign->loadProgress(reader, game_CampaignScreen::kItemVersion);
  EXPECT_EQ(campaign->player->xp, 1190);
  EXPECT_EQ(campaign->player->level, 1);
  EXPECT_EQ(campaign->player->points, 1);
  EXPECT_EQ(campaign->money, 50 + 10 + 5) << "the fee back with the prize";
}

// ---- Every save loads back ------------------------------------------------------------------

// Starting points at the edges of what the block's reader takes.
void mostOfEverything(game_CampaignScreen& c) {
  c.score = INT32_MAX;
  c.streak = 10;
  c.money = INT32_MAX;
  c.carriedValue = INT64_MAX;
  c.wins = c.losses = c.quitLosses = INT16_MAX;
  c.winLevelSum = c.quitLossLevelSum = INT16_MAX;
  c.lossLevelSum = INT16_MIN;
}
void atXp(game_CampaignScreen& c, jint xp) { c.player->addXp(xp - c.player->xp); }
// The most experience of level 29.
jint lastOfLevel29() { return game_Player::xpTable->data[game_Player::kMaxLevel] - 1; }
void allSkillsAt(game_CampaignScreen& c, jint level) {
  for (jint i = 0; i < game_Player::kSkills; ++i) c.player->skillLevels->data[i] = static_cast<jbyte>(level);
}

// The skill of the upgrade's row.
constexpr jint kUpgradedSkill = 4;

// Each change the game saves, started from a block the reader takes at the edge of what it
// takes: the block saved while the result shows, and again once its panels and experience
// have passed, is taken by the reader and holds the same values when saved again. A purchase
// has no row: the battle here has no game data and refuses every start, giving the fee back;
// a start takes only a fee the money covers, and the booted game's start paid with the last
// coins (CampaignJourneyTest) saves that block and reads it back.
TEST_F(CampaignResultsTest, EveryChangeFromTheEdgesOfALoadableBlockSavesOneThatLoadsBack) {
  enum class Change { kReset, kResult, kUpgrade };
  struct Case {
    const char* what;
    void (*start)(game_CampaignScreen&);
    Change change;
    jint level;  // index played
    bool won, left;
    jint turns;
    // Loaded back at the end.
    jint money;
    jint points;
  };
  const Case cases[] = {
      {"reset: level 8 with no point and no skill level",
       [](game_CampaignScreen& c) { atXp(c, 50000); }, Change::kReset, 0, false, false, 0, 50, 0},
      {"reset: the most points and every skill at 10",
       [](game_CampaignScreen& c) {
         c.player->points = INT16_MAX;
         allSkillsAt(c, 10);
       },
       Change::kReset, 0, false, false, 0, 50, INT16_MAX},
      {"reset: the last level with the most of everything",
       [](game_CampaignScreen& c) {
         mostOfEverything(c);
         atXp(c, game_CampaignScreen::mostStoredXp());
         allSkillsAt(c, 10);
       },
       Change::kReset, 0, false, false, 0, 50, 100 - 30},
      {"win from the most money", [](game_CampaignScreen& c) { c.money = INT32_MAX; }, Change::kResult,
       4, true, false, 1, INT32_MAX, 1},
      {"win from the most score, streak, wins and win level sum",
       [](game_CampaignScreen& c) {
         mostOfEverything(c);
         c.money = 50;
       },
       Change::kResult, 4, true, false, 1, 50 + 10 + 15, 1},
      {"bonus win from the most money", [](game_CampaignScreen& c) { c.money = INT32_MAX; }, Change::kResult,
       kBonus, true, false, 1, INT32_MAX, 0},
      {"bonus loss, its fee back, from the most money", [](game_CampaignScreen& c) { c.money = INT32_MAX; },
       Change::kResult, kBonus, false, false, 3, INT32_MAX, 0},
      {"final win from the most score, streak, wins and win level sum",
       [](game_CampaignScreen& c) {
         mostOfEverything(c);
         c.money = 50;
       },
       Change::kResult, kFinal45, true, false, 1, 50 + 10, 3},
      {"loss from the most losses and the least loss level sum",
       [](game_CampaignScreen& c) {
         mostOfEverything(c);
         c.streak = 0;
         c.money = 0;
       },
       Change::kResult, 4, false, false, 3, 0, 0},
      {"quit after the first turn from the most quits and their level sum",
       [](game_CampaignScreen& c) {
         mostOfEverything(c);
         c.money = 50;
       },
       Change::kResult, 4, false, true, 1, 50, 0},
      {"quit before the first turn from the most money", [](game_CampaignScreen& c) { c.money = INT32_MAX; },
       Change::kResult, 4, false, true, 0, INT32_MAX, 0},
      {"level-up from the most points", [](game_CampaignScreen& c) { c.player->points = INT16_MAX; },
       Change::kResult, 0, true, false, 1, 50 + 10 + 5, INT16_MAX},
      {"level-up into the last level", [](game_CampaignScreen& c) { atXp(c, lastOfLevel29()); },
       Change::kResult, 2, true, false, 1, 50 + 10 + 275, 1},
      {"loss at the last level with the most experience",
       [](game_CampaignScreen& c) { atXp(c, game_CampaignScreen::mostStoredXp()); }, Change::kResult, 4,
       false, false, 3, 50, 0},
      {"upgrade of the last point to the top skill level",
       [](game_CampaignScreen& c) {
         c.player->points = 1;
         c.player->skillLevels->data[kUpgradedSkill] = 9;
       },
       Change::kUpgrade, 0, false, false, 0, 50, 0},
  };
  // The block saved now, loaded by a screen of its own (the played one stays current).
  game_CampaignScreen__ref loaded;
  const auto expectLoadsBack = [&](const char* when) {
    SCOPED_TRACE(when);
    game_CampaignScreen__ref played = campaign;
    const Bytes block = savedBlock(played);
    makeCampaign(mixedLevels());
    EXPECT_TRUE(campaign->loadProgress(readerOf(block), game_CampaignScreen::kItemVersion)) << "refused";
    EXPECT_EQ(savedBlock(campaign), block) << "other values than were saved";
    loaded = campaign;
    campaign = played;
    game_CampaignScreen::instance = played;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeCampaign(mixedLevels());
    c.start(*campaign);
    const Bytes start = savedBlock(campaign);
    makeCampaign(mixedLevels());
    ASSERT_TRUE(campaign->loadProgress(readerOf(start), game_CampaignScreen::kItemVersion))
        << "a start the reader takes";
    // A bonus level with a fee, which a lost battle gives back.
    campaign->levels->data[kBonus]->secondValue = 10;
    switch (c.change) {
      case Change::kReset:
        campaign->newGame();
        break;
      case Change::kResult:
        finish(c.level, c.won, c.left, c.turns);
        expectLoadsBack("while the result shows");
        for (int tap = 0; tap < 6 && campaign->state == game_CampaignScreen::kResult; ++tap) {
          campaign->advanceResult();
        }
        campaign->infoPopup->active = false;
        for (int frame = 0; frame < 2000 && campaign->pendingXp > 0; ++frame) campaign->update();
        ASSERT_EQ(campaign->pendingXp, 0);
        break;
      case Change::kUpgrade: {
        auto screen = make<game_UpgradeScreen>();
        screen->setPlayer(nullptr, campaign->player);
        screen->selectedRow = make<game_UpgradeRow>();
        screen->selectedRow->skill = make<game_SkillDef>();
        screen->selectedRow->skill->index = kUpgradedSkill;
        screen->upgradeSelected(1);
        ASSERT_EQ(campaign->player->skillLevels->data[kUpgradedSkill], 10);
        break;
      }
    }
    expectLoadsBack("after it");
    EXPECT_EQ(loaded->money, c.money);
    EXPECT_EQ(loaded->player->points, c.points);
  }
}

// The item the battle reports is stored as the player's: one outside the looks falls back
// to the default, so that the block saved after it reads back at the next start.
TEST_F(CampaignResultsTest, ABattlesSelectedItemIsKeptAmongTheLooks) {
  for (auto [reported, kept] : {std::pair{3, 3}, {0, 0}, {4, 0}, {-1, 0}, {200, 0}}) {
    SCOPED_TRACE("reported " + std::to_string(reported));
    makeCampaign(mixedLevels());
    campaign->setSelected(4);
    battle->turnCount = 1;
    campaign->battleFinished(0, false, reported);
    EXPECT_EQ(campaign->player->selectedItem, kept);
    const jint money = campaign->money;
    ovix_DataBuffer__ref reader = readerOf(savedBlock(campaign));
    makeCampaign(mixedLevels());
    EXPECT_TRUE(campaign->loadProgress(reader, game_CampaignScreen::kItemVersion));
    EXPECT_EQ(campaign->player->selectedItem, kept);
    EXPECT_EQ(campaign->money, money);
  }
}

}  // namespace
}  // namespace ovix_test
