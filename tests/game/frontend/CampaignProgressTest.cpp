// The campaign's progress: its block in settings record 0 (golden bytes, versions 6 and
// 7, damaged and refused blocks through the application's loader, a reset saved as a
// block the next start reads), restoring the completion, a new game, the completion
// text, the level cap and the Game Center reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterBackend.h"
#include "engine/online/GameCenterConfig.h"
#include "game/core/App.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Player.h"
#include "game/core/pages/PageList.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/game/frontend/CampaignFixture.h"
#include "tests/support/ByteReader.h"
#include "tests/support/ScopedBackend.h"
#include "tools/bundle/GameCenterData.h"

namespace ovix_test {
namespace {

// Four levels: two regular, two finals.
const std::vector<LevelSpec> kFourLevels = diagonalLevels(4);

// A state with every stored field distinct.
void fillDistinct(game_CampaignScreen& c) {
  c.score = 0x01020304;
  c.streak = 5;
  c.money = 1234;
  c.carriedValue = 0x1122334455667788LL;
  c.player->addXp(300);
  c.player->points = 2;
  for (jint i = 0; i < game_Player::kSkills; ++i) c.player->skillLevels->data[i] = static_cast<jbyte>(i);
  c.player->selectedItem = 2;
  c.completionOrder->data[0] = 1;
  c.completionOrder->data[2] = 2;
  c.wins = 3;
  c.winLevelSum = 40;
  c.losses = 5;
  c.lossLevelSum = 60;
  c.quitLosses = 7;
  c.quitLossLevelSum = 80;
}

// The block of that state, version 7.
const Bytes kGoldenBlock = {
    0x01, 0x02, 0x03, 0x04,                          // score
    0x05,                                            // streak
    0x00, 0x00, 0x04, 0xD2,                          // money
    0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,  // carried value
    0x00, 0x00, 0x01, 0x2C,                          // XP
    0x00, 0x02,                                      // unspent points
    0x00, 0x0A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,        // skill levels
    0x02,                                            // selected item
    0x00, 0x04, 1, 0, 2, 0,                          // completion order
    0x00, 0x03, 0x00, 0x28,                          // wins, their level sum
    0x00, 0x05, 0x00, 0x3C,                          // losses, their level sum
    0x00, 0x07, 0x00, 0x50,                          // quit losses, their level sum
    0xFF, 0xFF,                                      // item mask
};

// The same state stored by version 6: no selected item and no item mask.
Bytes version6Block() {
  Bytes b = kGoldenBlock;
  b.erase(b.end() - 2, b.end());
  b.erase(b.begin() + 35);
  return b;
}

// A version-7 block with 50 coins, these arrays and every other value 0.
Bytes blockWith(const Bytes& skills, const Bytes& completion) {
  Bytes b = {0, 0, 0, 0, 0, 0, 0, 0, 50};
  b.insert(b.end(), 14, 0);  // carried value, XP, points
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(skills.size()));
  b.insert(b.end(), skills.begin(), skills.end());
  b.push_back(1);  // selected item
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(completion.size()));
  b.insert(b.end(), completion.begin(), completion.end());
  b.insert(b.end(), 14, 0);  // counters and item mask
  return b;
}

struct Counters {
  jint score, streak, money, xp, points, wins, winSum, losses, lossSum, quits, quitSum;
  jlong carried;
  std::vector<int> completion;
  bool operator==(const Counters&) const = default;
};

Counters countersOf(const game_CampaignScreen& c) {
  Counters k{c.score,  c.streak,      c.money,  c.player->xp,      c.player->points,
             c.wins,   c.winLevelSum, c.losses, c.lossLevelSum,    c.quitLosses,
             c.quitLossLevelSum,      c.carriedValue, {}};
  for (jint i = 0; i < c.completionOrder->length; ++i) k.completion.push_back(c.completionOrder->data[i]);
  return k;
}

using CampaignProgressTest = CampaignTest;

TEST_F(CampaignProgressTest, TheBlockIsWrittenByteForByteAndReadBackWhole) {
  makeCampaign(kFourLevels);
  fillDistinct(*campaign);
  EXPECT_EQ(savedBlock(campaign), kGoldenBlock);
  const Counters saved = countersOf(*campaign);

  makeCampaign(kFourLevels);
  campaign->loadProgress(readerOf(kGoldenBlock), 7);
  EXPECT_EQ(countersOf(*campaign), saved);
  EXPECT_EQ(campaign->player->selectedItem, 2);
  EXPECT_EQ(bytesOf(campaign->player->skillLevels), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  game_Player__ref reference = make<game_Player>();
  reference->addXp(300);
  EXPECT_EQ(campaign->player->level, reference->level);
  EXPECT_EQ(campaign->itemMask, -1) << "the stored mask is dropped";
  EXPECT_EQ(campaign->player->unlockMask, -1);
  EXPECT_EQ(campaign->completedCount, 2);
}

TEST_F(CampaignProgressTest, Version6BlocksGiveTheSameCounters) {
  makeCampaign(kFourLevels);
  campaign->loadProgress(readerOf(kGoldenBlock), 7);
  const Counters fromVersion7 = countersOf(*campaign);

  makeCampaign(kFourLevels);
  ovix_DataBuffer__ref reader = readerOf(version6Block());
  campaign->loadProgress(reader, 6);
  EXPECT_EQ(countersOf(*campaign), fromVersion7);
  EXPECT_EQ(campaign->player->selectedItem, 0) << "version 6 stored no item";
  EXPECT_EQ(reader->getPosition(), static_cast<jint>(version6Block().size()));
}

TEST_F(CampaignProgressTest, ArraysOfOtherLengthsAreCopiedOverTheCommonPart) {
  struct Case {
    Bytes skills;
    Bytes completion;
    Bytes wantSkills;
    std::vector<int> wantCompletion;
  } cases[] = {
      {{3, 2, 1}, {1, 2}, {3, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 0}},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9}, {1, 0, 0, 2, 3, 4}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {1, 0, 0, 2}},
      // The ranks that stay close up: none passes the levels the next save stores.
      {{}, {6, 0, 2, 0, 1, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    makeCampaign(kFourLevels);
    campaign->loadProgress(readerOf(blockWith(c.skills, c.completion)), 7);
    EXPECT_EQ(bytesOf(campaign->player->skillLevels), c.wantSkills);
    EXPECT_EQ(countersOf(*campaign).completion, c.wantCompletion);
    EXPECT_EQ(campaign->player->skillLevels->length, game_Player::kSkills);
  }
}

// ---- Through the application: what a damaged block leaves -----------------------------

class CampaignRecordTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    game_App::resetState();
    app = make<game_App>();
  }
  void TearDown() override {
    app = nullptr;
    game_App::resetState();
    CampaignTest::TearDown();
  }
  // Loads record 0 holding the five option bytes and then the block.
  void loadRecord(const Bytes& block) {
    // Sized at once: GCC 12's optimiser takes a short list grown by an insert for a copy
    // past its end.
    Bytes payload(5 + block.size());
    const uint8_t options[] = {40, 30, 0x2A, 1, 2};
    std::copy(block.begin(), block.end(), std::copy(std::begin(options), std::end(options), payload.begin()));
    folder.write("RMS0", encipherRecord(plainRecord(payload)));
    makeCampaign(kFourLevels);
    game_App::resetState();
    app->loadSettings();
  }
  // A new game with the options read, the record set aside and written again at once:
  // the next start, with no pause or other save between, finds the same.
  void expectNewGameAndRecordAside(const std::string& what) {
    SCOPED_TRACE(what);
    for (const char* start : {"after the load", "at the next start"}) {
      SCOPED_TRACE(start);
      EXPECT_FALSE(game_App::newPlayer);
      EXPECT_EQ(game_App::musicVolume, 40) << "options kept";
      EXPECT_EQ(game_App::extraFlags2, 2);
      EXPECT_EQ(campaign->money, 50);
      EXPECT_EQ(campaign->score, 0);
      EXPECT_EQ(campaign->streak, 0);
      EXPECT_EQ(campaign->player->points, 0) << "no skill level of the damaged block refunded";
      EXPECT_EQ(campaign->player->xp, 0);
      EXPECT_EQ(campaign->player->selectedItem, 0);
      EXPECT_EQ(campaign->player->unlockMask, campaign->getItemMask()) << "a new player's looks";
      EXPECT_EQ(campaign->completedCount, 1);
      EXPECT_EQ(countersOf(*campaign).completion, (std::vector<int>{1, 0, 0, 0}));
      EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1", "RMS4"}));
      game_App::resetState();
      app->loadSettings();
    }
    std::filesystem::remove_all(folder.docs());
    std::filesystem::create_directories(folder.docs());
  }

  RecordFolder folder;
  game_App__ref app;
};

TEST_F(CampaignRecordTest, NoRecordStartsANewPlayerOnTheFirstLevel) {
  makeCampaign(kFourLevels);
  campaign->money = 7;
  app->loadSettings();
  EXPECT_EQ(campaign->money, 50);
  EXPECT_EQ(countersOf(*campaign).completion, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(campaign->selected, 1);
  EXPECT_TRUE(campaign->introNotice);
}

TEST_F(CampaignRecordTest, ABlockCutAnywhereStartsANewGameAndSetsTheRecordAside) {
  // Its skill levels (45 in all) would come back as points if any of it were taken.
  const Bytes& block = kGoldenBlock;
  for (size_t cut = 0; cut < block.size(); ++cut) {
    loadRecord(Bytes(block.begin(), block.begin() + static_cast<long>(cut)));
    expectNewGameAndRecordAside("cut at " + std::to_string(cut));
  }
}

// A 32-bit value as the block stores it.
Bytes bigEndian(jint v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

TEST_F(CampaignRecordTest, ValuesNoSaveHoldsMakeTheBlockUnreadable) {
  makeCampaign(kFourLevels);
  struct Case {
    const char* what;
    size_t offset;
    Bytes value;
  } cases[] = {
      {"score below 0", 0, {0x80}},
      {"streak 11", 4, {11}},
      {"streak -1", 4, {0xFF}},
      {"money -100", 5, {0xFF, 0xFF, 0xFF, 0x9C}},
      {"money -2^31", 5, {0x80, 0, 0, 0}},
      {"carried value -2^63", 9, {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {"XP below 0", 17, {0x80}},
      {"XP 2^31 - 1", 17, {0x7F, 0xFF, 0xFF, 0xFF}},
      {"XP past the last level and the most one battle brings", 17,
       bigEndian(game_CampaignScreen::mostStoredXp() + 1)},
      {"points -1", 21, {0xFF, 0xFF}},
      {"skill 11", 26, {11}},
      {"skill -1", 30, {0xFF}},
      {"item 4", 35, {4}},
      {"item -1", 35, {0xFF}},
      {"negative rank", 38, {0xFE}},
      {"a rank past the last (4 levels stored)", 40, {5}},
      {"wins -1", 42, {0xFF, 0xFF}},
      {"losses -2^15", 46, {0x80, 0x00}},
      {"quit losses -1", 50, {0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    Bytes block = kGoldenBlock;
    std::copy(c.value.begin(), c.value.end(), block.begin() + static_cast<long>(c.offset));
    loadRecord(block);
    expectNewGameAndRecordAside(c.what);
  }
  // The unchanged block loads.
  loadRecord(kGoldenBlock);
  EXPECT_EQ(campaign->score, 0x01020304);
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});
}

// What play can store loads, however far it went: the most of each value, and level sums
// that saves of old let wrap below 0.
TEST_F(CampaignRecordTest, TheMostASaveHoldsLoads) {
  makeCampaign(kFourLevels);
  const jint mostXp = game_CampaignScreen::mostStoredXp();
  Bytes block = kGoldenBlock;
  const std::pair<size_t, Bytes> edits[] = {
      {0, {0x7F, 0xFF, 0xFF, 0xFF}},      // score
      {4, {10}},                          // streak
      {5, {0x7F, 0xFF, 0xFF, 0xFF}},      // money
      {9, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // carried value
      {17, bigEndian(mostXp)},
      {21, {0x7F, 0xFF}},                 // points
      {38, {4, 3, 2, 1}},                 // ranks up to the levels stored
      {42, {0x7F, 0xFF, 0x80, 0x00}},     // wins, their level sum
      {46, {0x7F, 0xFF, 0xFF, 0xFF}},     // losses, their level sum
      {50, {0x7F, 0xFF, 0x80, 0x01}},     // quit losses, their level sum
  };
  for (const auto& [offset, value] : edits) {
    std::copy(value.begin(), value.end(), block.begin() + static_cast<long>(offset));
  }
  loadRecord(block);
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});
  EXPECT_EQ(campaign->score, INT32_MAX);
  EXPECT_EQ(campaign->money, INT32_MAX);
  EXPECT_EQ(campaign->carriedValue, INT64_MAX);
  EXPECT_EQ(campaign->player->xp, mostXp);
  EXPECT_EQ(campaign->player->level, game_Player::kMaxLevel);
  EXPECT_EQ(campaign->completedCount, 4);
  EXPECT_EQ(campaign->wins, 32767);
  EXPECT_EQ(campaign->winLevelSum, -32768);
  EXPECT_EQ(campaign->lossLevelSum, -1);

  // Counters past 16 bits are stored at their most, not wrapped below 0.
  campaign->wins = 40000;
  campaign->losses = 32768;
  const Bytes saved = savedBlock(campaign);
  EXPECT_EQ(Bytes(saved.begin() + 42, saved.begin() + 44), (Bytes{0x7F, 0xFF}));
  EXPECT_EQ(Bytes(saved.begin() + 46, saved.begin() + 48), (Bytes{0x7F, 0xFF}));
}

// The settings' reset of a block whose level is above its points and skill levels (level
// 8, none of either: an edited save the reader takes) is saved as one the next start
// reads, with no point owed.
TEST_F(CampaignRecordTest, AResetFromALevelAboveItsPointsSavesARecordTheNextStartReads) {
  makeCampaign(kFourLevels);
  Bytes block = blockWith(Bytes(10, 0), {1, 0, 0, 0});
  const Bytes xp = bigEndian(50000);
  std::copy(xp.begin(), xp.end(), block.begin() + 17);
  loadRecord(block);
  ASSERT_EQ(campaign->player->level, 8);
  ASSERT_EQ(campaign->player->points, 0);

  campaign->newGame();
  EXPECT_EQ(campaign->player->points, 0);
  ASSERT_TRUE(app->saveSettings());
  game_App::resetState();
  app->loadSettings();
  for (const std::string& file : folder.files()) EXPECT_EQ(file.find(".bad"), std::string::npos) << file;
  EXPECT_EQ(campaign->player->points, 0);
  EXPECT_EQ(campaign->player->level, 0);
  EXPECT_EQ(campaign->player->selectedItem, 1) << "the block's own, kept by the reset";
}

// ---- Completion ------------------------------------------------------------------------------

std::vector<int> completionOf(const game_CampaignScreen& c) { return countersOf(c).completion; }

TEST_F(CampaignProgressTest, RestoringTheCompletionSelectsTheMostRecentLevel) {
  struct Case {
    const char* what;
    int levels;
    std::vector<int> stored;
    int count;
    int selected;
    bool intro, final;
  } cases[] = {
      {"nothing stored", 10, {}, 1, 1, true, false},
      {"one level", 10, {0, 0, 1}, 1, 1, true, false},
      {"latest wins", 10, {1, 3, 2}, 3, 1, false, false},
      {"a tie takes the first", 10, {2, 1, 2}, 3, 0, false, false},
      {"count n - 3 selects the next", 10, {1, 2, 3, 4, 5, 6, 7}, 7, 8, false, true},
      {"past the end names no level", 4, {1, 2, 3}, 3, -1, false, true},
      {"one-level map", 1, {}, 1, -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeCampaign(diagonalLevels(c.levels));
    campaign->loadProgress(readerOf(blockWith({}, Bytes(c.stored.begin(), c.stored.end()))), 7);
    EXPECT_EQ(campaign->completedCount, c.count);
    EXPECT_EQ(campaign->selected, c.selected);
    EXPECT_EQ(campaign->introNotice, c.intro);
    EXPECT_EQ(campaign->finalNotice, c.final);
    if (c.stored.empty()) {
      EXPECT_EQ(completionOf(*campaign)[0], 1);
    }
  }
}

TEST_F(CampaignProgressTest, CompletionTextStaysWithin0And100) {
  struct Case {
    int levels;
    int completed;
    const char* text;
  } cases[] = {{10, 7, "100"}, {10, 3, "42.8"}, {10, 0, "0"}, {10, 9, "100"},
               {3, 3, "0"},    {2, 1, "0"},     {1, 1, "0"},  {7, 2, "50"}};
  for (const Case& c : cases) {
    makeCampaign(diagonalLevels(c.levels));
    campaign->completedCount = c.completed;
    EXPECT_EQ(javaStringToPlatformString(campaign->completionText()), c.text)
        << c.completed << " of " << c.levels;
  }
}

TEST_F(CampaignProgressTest, TheLevelCapFollowsThePlayerLevel) {
  makeCampaign(kFourLevels);
  const std::pair<jint, jint> cases[] = {{0, 1}, {1, 3}, {2, 13}, {3, 24}, {4, 2147483647},
                                         {30, 2147483647}};
  for (const auto& [level, cap] : cases) {
    campaign->player->level = level;
    EXPECT_EQ(campaign->levelCapFor(), cap) << "level " << level;
  }
}

TEST_F(CampaignProgressTest, ANewGameKeepsNothingOfTheOldOne) {
  makeCampaign(kFourLevels);
  fillDistinct(*campaign);
  campaign->player->points = 0;
  campaign->pendingXp = 90;
  campaign->resultStep = 3;
  campaign->pendingNotice = make<game_PageList>();
  campaign->state = game_CampaignScreen::kResult;
  campaign->hotspots->insertFirst(game_CampaignScreen::kHotResult, 0, 0, 960, 600);
  campaign->zoom = 0x20000;
  const jint skillSum = 45;
  const jint level = campaign->player->level;

  campaign->newGame();
  EXPECT_EQ(campaign->money, 50);
  EXPECT_EQ(campaign->score, 0);
  EXPECT_EQ(campaign->wins + campaign->losses + campaign->quitLosses, 0);
  EXPECT_EQ(completionOf(*campaign), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(campaign->selected, 1);
  EXPECT_EQ(campaign->zoom, game_CampaignScreen::kOne);
  EXPECT_EQ(campaign->player->points, skillSum - level) << "skills refunded, levels taken";
  EXPECT_EQ(campaign->pendingXp, 0);
  EXPECT_EQ(campaign->resultStep, 0);
  EXPECT_FALSE(campaign->pendingNotice);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->hotspots->indexOf(game_CampaignScreen::kHotResult), -1);
  EXPECT_TRUE(campaign->introNotice);
  EXPECT_EQ(campaign->carriedValue, 0x1122334455667788LL) << "carried through";
  EXPECT_EQ(campaign->player->selectedItem, 2);
  EXPECT_EQ(campaign->hotspots->isEnabled(game_CampaignScreen::kHotUpgrades),
            campaign->player->points > 0);

  makeCampaign(diagonalLevels(1));
  campaign->newGame();
  EXPECT_EQ(campaign->selected, -1) << "a one-level map has no level 1";
}

TEST_F(CampaignProgressTest, BonusLevelsCanAlwaysBeStartedOthersNeedCapAndMoney) {
  makeCampaign({{0, 10}, {0, 0}, {1, 30}, {5, 10}, {6, 10}, {7, 10}});
  struct Case {
    jint selected;
    jint money;
    bool playable;
  } cases[] = {{-1, 100, false}, {0, 100, false}, {1, 0, true},
               {2, 29, false},   {2, 30, false},  {3, 100, false}};
  // Level 2 (number 1) is beyond the cap of player level 0.
  for (const Case& c : cases) {
    campaign->selected = c.selected;
    campaign->money = c.money;
    EXPECT_EQ(campaign->isSelectedPlayable(), c.playable) << c.selected << " with " << c.money;
  }
  campaign->player->level = 1;
  campaign->selected = 2;
  campaign->money = 30;
  EXPECT_TRUE(campaign->isSelectedPlayable());
  campaign->money = 29;
  EXPECT_FALSE(campaign->isSelectedPlayable());

  // Selected, a bonus level shows the number one above the player's level.
  campaign->player->level = 2;
  campaign->selectLevel(1);
  EXPECT_EQ(campaign->levels->data[1]->firstValue, 3);
  EXPECT_TRUE(campaign->selectedPlayable);
  EXPECT_EQ(campaign->markerColour(1), game_CampaignScreen::kWhite);
}

// ---- Game Center ------------------------------------------------------------------------------

class CampaignGameCenterTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    ovix_bundle::DataWriter data;
    ovix_bundle::writeGameCenter(
        ovix_bundle::GameCenterRecord{.achievements = {{4, "pages", "", 100}},
                                      .leaderboards = {{0, "campaign", ""}}},
        data);
    ovix_GameCenterConfig__ref config = make<ovix_GameCenterConfig>();
    config->read(readerOver(data.bytes()));
    // A service of its own: no sign-in or best value of an earlier test carries over.
    ovix_GameCenter::instance = nullptr;
    service = ovix_GameCenter::getInstance();
    pages = make<game_PageList>();
    pages->achievementId = 4;
    // The campaign reports through the service the system hands out: this one.
    ASSERT_EQ(ovix_System::getGameCenter().get(), service.get())
        << "the system hands out another Game Center service than the fixture's";
  }
  void TearDown() override {
    service = nullptr;
    ovix_GameCenter::instance = nullptr;
    ovix_GameCenterConfig::current = nullptr;
    CampaignTest::TearDown();
  }

  ovix_GameCenter__ref service;
  game_PageList__ref pages;
  CampaignGameCenter platform;
  ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&platform};
};

TEST_F(CampaignGameCenterTest, AchievementsWaitForASignedInPlayer) {
  makeCampaign({{0, 10}, {1, 10, 0, 0, pages}, {2, 10, 0, 0, pages}, {3, 10}, {4, 10}});
  campaign->completionOrder->data[1] = 2;
  campaign->achievementMask = -1;

  campaign->transitionDone();
  EXPECT_EQ(campaign->achievementMask, -1) << "signed out: kept for later";
  EXPECT_TRUE(platform.calls.empty());

  service->authenticated = 1;
  campaign->transitionDone();
  EXPECT_EQ(platform.calls, std::vector<std::string>{"achievement pages 50"});
  EXPECT_EQ(campaign->achievementMask, 0);
}

TEST_F(CampaignGameCenterTest, TheScoreGoesOnlyWithItsFeature) {
  makeCampaign(kFourLevels);
  campaign->score = 321;
  campaign->reportToGameCenter();
  EXPECT_TRUE(platform.calls.empty()) << "signed out";

  service->authenticated = 1;
  service->featureMask &= ~4u;
  campaign->reportToGameCenter();
  EXPECT_TRUE(platform.calls.empty());
  service->featureMask |= 4u;
  campaign->reportToGameCenter();
  EXPECT_EQ(platform.calls, std::vector<std::string>{"score campaign 321"});
}

}  // namespace
}  // namespace ovix_test
