// The versus profile: its block in settings record 0 (golden bytes, versions, damaged and
// refused blocks through the application's loader beside the campaign's), the rating
// after a battle, the start penalty, the experience credit after the result and the
// summary text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/online/OnlineService.h"
#include "game/core/App.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Player.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/game/frontend/CampaignFixture.h"
#include "tests/support/Bytes.h"

namespace ovix_test {
namespace {

// Own experience 300, 2 points, skills 0..9, item 2, rating 1234, lowest 900, highest
// 1300, 3 wins, 5 losses, 1 unfinished, streak 2.
const Bytes kGoldenProfile = {
    0x00, 0x00, 0x01, 0x2C,                    // experience
    0x00, 0x02,                                // unspent points
    0x00, 0x0A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,  // skill levels
    0x02,                                      // selected item
    0x00, 0x00, 0x04, 0xD2,                    // rating, plain
    0x00, 0x00, 0x03, 0x84,                    // lowest
    0x00, 0x00, 0x05, 0x14,                    // highest
    0x00, 0x03, 0x00, 0x05, 0x00, 0x01, 0x00, 0x02,  // wins, losses, unfinished, streak
};
constexpr size_t kItemOffset = 18;
constexpr size_t kRatingOffset = 19;

struct Profile {
  jint xp, level, points, item, rating, lowest, highest, wins, losses, unfinished, streak;
  Bytes skills;
  bool operator==(const Profile&) const = default;
};

Profile profileOf(const game_VersusScreen& v) {
  return {v.ownPlayer->xp,         v.ownPlayer->level, v.ownPlayer->points,
          v.ownPlayer->selectedItem, v.getRating(),    v.lowestRating,
          v.highestRating,         v.wins,             v.losses,
          v.unfinished,            v.streak,           bytesOf(v.ownPlayer->skillLevels)};
}

Profile goldenProfile() {
  game_Player__ref p = make<game_Player>();
  p->addXp(300);
  return {300, p->level, 2, 2, 1234, 900, 1300, 3, 5, 1, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
}

Profile defaultProfile() { return {0, 0, 0, 0, 1000, 1000, 1000, 0, 0, 0, 0, Bytes(10, 0)}; }

Bytes writtenProfile(game_VersusScreen& v) {
  ovix_DataBuffer__ref out = make<ovix_DataBuffer>(256);
  v.writeProfile(out);
  return Bytes(out->buffer->data, out->buffer->data + out->getPosition());
}

class VersusProfileTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    versus = make<game_VersusScreen>();
    versus->readProfile(nullptr, 7);
  }
  void TearDown() override {
    versus = nullptr;
    // The screen made itself the instance, with panels built while no font was read: a
    // later game in this process would show them, texts missing. A fresh one, as at a start.
    game_VersusScreen::clinit();
    CampaignTest::TearDown();
  }
  game_VersusScreen__ref versus;
};

TEST_F(VersusProfileTest, TheBlockIsWrittenByteForByteAndReadBackWhole) {
  EXPECT_EQ(profileOf(*versus), defaultProfile());
  versus->readProfile(readerOf(kGoldenProfile), 7);
  EXPECT_EQ(profileOf(*versus), goldenProfile());
  EXPECT_NE(versus->maskedRating, 1234) << "the rating is held masked";
  EXPECT_EQ(writtenProfile(*versus), kGoldenProfile);
  EXPECT_EQ(versus->ownPlayer->unlockMask, 0x70) << "looks 1-3 unlocked";
}

// The rating read is raised to 100 below 101; version 4 stored no item byte.
TEST_F(VersusProfileTest, VersionsAndLowRatingsAreReadAsStored) {
  Bytes v4 = kGoldenProfile;
  v4.erase(v4.begin() + kItemOffset);
  ovix_DataBuffer__ref reader = readerOf(v4);
  versus->readProfile(reader, 4);
  Profile expected = goldenProfile();
  expected.item = 0;
  EXPECT_EQ(profileOf(*versus), expected);
  EXPECT_EQ(reader->getPosition(), static_cast<jint>(v4.size()));

  for (const auto& [stored, read] : std::vector<std::pair<uint8_t, jint>>{{50, 100}, {100, 100}, {101, 101}}) {
    Bytes b = kGoldenProfile;
    b[kRatingOffset + 2] = 0;
    b[kRatingOffset + 3] = stored;
    versus->readProfile(readerOf(b), 7);
    EXPECT_EQ(versus->getRating(), read) << "stored " << int(stored);
  }
}

// A rating past what play reaches (an edited save) is read at the bound, and a win there
// neither wraps to the least rating nor passes the bound.
TEST_F(VersusProfileTest, ARatingNearTheLargestIntStaysAtTheBoundThroughAWin) {
  ovix_OnlineService__ref service = make<ovix_OnlineService>(jstr(u"app-versus"));
  for (jint stored : {0x7FFFFFFF, 0x7FFFFFFF - 20, game_VersusScreen::kGreatestRating + 1,
                      game_VersusScreen::kGreatestRating}) {
    SCOPED_TRACE(stored);
    Bytes b = kGoldenProfile;
    for (size_t i = 0; i < 4; ++i) b[kRatingOffset + i] = static_cast<uint8_t>(static_cast<uint32_t>(stored) >> (24 - 8 * i));
    versus->readProfile(readerOf(b), 7);
    EXPECT_EQ(versus->getRating(), game_VersusScreen::kGreatestRating);
    versus->ownPlayer->side = 0;
    versus->opponentRating = game_VersusScreen::kGreatestRating;
    versus->applyStartPenalty();
    versus->battleFinished(0, false, false, false);
    EXPECT_EQ(versus->lastChange, 25);
    EXPECT_EQ(versus->getRating(), game_VersusScreen::kGreatestRating);
    EXPECT_EQ(versus->highestRating, game_VersusScreen::kGreatestRating);
    EXPECT_EQ(service->pendingStatistic(1), game_VersusScreen::kGreatestRating);
  }
}

// ---- Through the application: each block beside the other ------------------------------

class VersusRecordTest : public VersusProfileTest {
 protected:
  void SetUp() override {
    VersusProfileTest::SetUp();
    game_App::resetState();
    app = make<game_App>();
    makeCampaign(diagonalLevels(4));
  }
  void TearDown() override {
    app = nullptr;
    game_App::resetState();
    VersusProfileTest::TearDown();
  }
  // A campaign block with 77 coins, as the campaign saves it.
  Bytes campaignBlock() {
    makeCampaign(diagonalLevels(4));
    campaign->money = 77;
    return savedBlock(campaign);
  }
  // Loads record 0 of this version: the option bytes, then the two blocks.
  void loadRecord(const Bytes& blocks, int version = 7) {
    // Sized at once: GCC 12's optimiser takes a short list grown by an insert for a copy
    // past its end.
    Bytes payload(5 + blocks.size());
    const uint8_t options[] = {40, 30, 0x2A, 1, 2};
    std::copy(blocks.begin(), blocks.end(), std::copy(std::begin(options), std::end(options), payload.begin()));
    folder.write("RMS0", encipherRecord(plainRecord(payload, version)));
    makeCampaign(diagonalLevels(4));
    versus->wins = 99;
    game_App::resetState();
    app->loadSettings();
  }
  Bytes join(const Bytes& a, const Bytes& b) {
    Bytes r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
  }
  void resetFolder() {
    std::filesystem::remove_all(folder.docs());
    std::filesystem::create_directories(folder.docs());
  }

  RecordFolder folder;
  game_App__ref app;
};

TEST_F(VersusRecordTest, NoRecordOrARecordEndingAtTheBlockGivesTheDefaultProfile) {
  app->loadSettings();
  EXPECT_EQ(profileOf(*versus), defaultProfile());
  EXPECT_EQ(versus->state, game_VersusScreen::kFresh);

  // Saved before there was a profile: the campaign stays.
  loadRecord(campaignBlock());
  EXPECT_EQ(profileOf(*versus), defaultProfile());
  EXPECT_EQ(campaign->money, 77);
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});

  loadRecord(join(campaignBlock(), kGoldenProfile));
  EXPECT_EQ(profileOf(*versus), goldenProfile());
  EXPECT_EQ(campaign->money, 77);
}

// A profile block cut anywhere or holding a value no save holds costs only the profile;
// a campaign block refused though read to its end costs only the campaign, and the
// profile behind it is read; a campaign block cut short leaves no profile, and both start
// anew. The record is set aside and what was read written again at once: the next start,
// with no pause or other save between, finds the same.
TEST_F(VersusRecordTest, ADamagedBlockCostsOnlyItself) {
  struct Case {
    std::string what;
    Bytes blocks;
    bool campaignKept;
    bool profileKept;
  };
  std::vector<Case> cases;
  auto patched = [](Bytes b, std::vector<std::pair<size_t, uint8_t>> edits) {
    for (auto [at, value] : edits) b[at] = value;
    return b;
  };
  const Bytes wholeCampaign = campaignBlock();
  auto damagedProfile = [&](const std::string& what, const Bytes& profile) {
    cases.push_back({what, join(wholeCampaign, profile), true, false});
  };
  for (size_t cut = 1; cut < kGoldenProfile.size(); ++cut) {
    damagedProfile("cut at " + std::to_string(cut),
                   Bytes(kGoldenProfile.begin(), kGoldenProfile.begin() + static_cast<long>(cut)));
  }
  Bytes nineSkills = kGoldenProfile;
  nineSkills[7] = 9;
  nineSkills.erase(nineSkills.begin() + 8);
  Bytes elevenSkills = kGoldenProfile;
  elevenSkills[7] = 11;
  elevenSkills.insert(elevenSkills.begin() + 8, 0);
  damagedProfile("skill array of 9", nineSkills);
  damagedProfile("skill array of 11", elevenSkills);
  damagedProfile("item 4", patched(kGoldenProfile, {{kItemOffset, 4}}));
  damagedProfile("skill 11", patched(kGoldenProfile, {{9, 11}}));
  damagedProfile("skill -1", patched(kGoldenProfile, {{9, 0xFF}}));
  damagedProfile("experience -1", patched(kGoldenProfile, {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}}));
  // The campaign's streak (offset 4), a skill (26) and its item (35).
  for (auto [what, at, value] : {std::tuple{"campaign streak 11", 4, 11}, {"campaign skill 11", 26, 11},
                                 {"campaign item 4", 35, 4}}) {
    cases.push_back({what, join(patched(wholeCampaign, {{at, value}}), kGoldenProfile), false, true});
  }
  cases.push_back({"campaign cut short",
                   join(Bytes(wholeCampaign.begin(), wholeCampaign.begin() + 20), kGoldenProfile),
                   false, false});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    versus->readProfile(nullptr, 7);  // as a new run finds it, nothing of the last case
    loadRecord(c.blocks);
    for (const bool nextStart : {false, true}) {
      SCOPED_TRACE(nextStart ? "at the next start" : "after the load");
      EXPECT_EQ(profileOf(*versus), c.profileKept ? goldenProfile() : defaultProfile());
      if (!c.profileKept && !nextStart) {
        EXPECT_EQ(versus->state, game_VersusScreen::kReady) << "reset, not read";
      }
      EXPECT_EQ(campaign->money, c.campaignKept ? 77 : 50);
      EXPECT_FALSE(game_App::newPlayer);
      EXPECT_EQ(game_App::musicVolume, 40);
      EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1", "RMS4"}));
      versus->wins = 99;
      game_App::resetState();
      app->loadSettings();
    }
    resetFolder();
  }
}

// ---- The rating -----------------------------------------------------------------------------

TEST_F(VersusProfileTest, BattleEndsChangeTheRatingAsTheTableSays) {
  struct Case {
    const char* what;
    jint rating, opponentRating, ownLevel, opponentLevel;
    jint winner;
    bool forfeit, left, linkLost;
    jint rating2, wins, losses, unfinished, streak, xp;
  } cases[] = {
      // Won on side 0, at gaps -30, 0 and 25; the streak was 3 before.
      {"won, gap -30", 1000, 1030, 0, 0, 0, false, false, false, 1045, 1, 0, 0, 4, 700},
      {"won, gap 0", 1000, 1000, 2, 1, 0, false, false, false, 1025, 1, 0, 0, 4, 820},
      {"won, gap 25", 1025, 1000, 0, 0, 0, false, false, false, 1040, 1, 0, 0, 4, 700},
      {"lost, gap -25", 1000, 1025, 0, 0, 1, false, false, false, 995, 0, 1, 0, 0, 300},
      {"lost, gap 0", 1000, 1000, 3, 0, 1, false, false, false, 985, 0, 1, 0, 0, 360},
      {"lost, gap 25", 1025, 1000, 0, 0, 1, false, false, false, 990, 0, 1, 0, 0, 300},
      {"110 losing 35", 110, 85, 0, 0, -1, false, false, false, 100, 0, 1, 0, 0, 300},
      {"left from the pause screen", 1000, 1000, 1, 0, 1, true, false, false, 985, 0, 1, 0, 0, 120},
      // The penalty stands and the gap is taken after it: -40, so -5 more.
      {"hidden battle keeps the penalty", 1000, 1000, 0, 0, 1, false, true, false, 955, 0, 1, 1, 0, 300},
      {"link lost counts nothing", 1000, 1000, 0, 0, 1, false, false, true, 1000, 0, 0, 0, 3, 0},
      {"link lost, hidden", 1000, 1000, 0, 0, 1, false, true, true, 960, 0, 0, 1, 3, 0},
      {"level 30 wins no experience", 1000, 1000, 30, 5, 0, false, false, false, 1025, 1, 0, 0, 4, 0},
      {"a peer's extreme rating", 1000, -2147483647 - 1, 0, 0, 0, false, false, false, 1015, 1, 0, 0, 4, 700},
  };
  ovix_OnlineService__ref service = make<ovix_OnlineService>(jstr(u"app-versus"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    versus->readProfile(nullptr, 7);
    versus->streak = 3;
    versus->ownPlayer->addXp(game_Player::xpTable->data[c.ownLevel]);
    ASSERT_EQ(versus->ownPlayer->level, c.ownLevel);
    versus->opponentPlayer->level = c.opponentLevel;
    versus->opponentRating = c.opponentRating;
    versus->setRating(c.rating);
    versus->applyStartPenalty();
    EXPECT_EQ(versus->unfinished, 1);
    EXPECT_EQ(versus->getRating(), c.rating - 40);
    versus->battleFinished(c.winner, c.forfeit, c.left, c.linkLost);
    EXPECT_EQ(versus->getRating(), c.rating2);
    EXPECT_EQ(versus->wins, c.wins);
    EXPECT_EQ(versus->losses, c.losses);
    EXPECT_EQ(versus->unfinished, c.unfinished);
    EXPECT_EQ(versus->streak, c.streak);
    EXPECT_EQ(versus->pendingXp, c.xp);
    if (c.linkLost) {
      EXPECT_EQ(versus->state, game_VersusScreen::kReady);
      EXPECT_EQ(versus->resultStep, game_VersusScreen::kNoResult);
    } else {
      EXPECT_EQ(versus->state, game_VersusScreen::kResult);
      EXPECT_EQ(versus->resultStep, game_VersusScreen::kResultShown);
      EXPECT_EQ(service->pendingStatistic(1), c.rating2) << "statistic 1";
      EXPECT_EQ(versus->lowestRating, std::min(1000, c.rating2));
      EXPECT_EQ(versus->highestRating, std::max(1000, c.rating2));
      EXPECT_EQ(versus->hotspots->indexOf(game_VersusScreen::kHotContinue), 0);
    }
  }
}

// ---- After the result -----------------------------------------------------------------------

TEST_F(VersusProfileTest, PendingExperienceFlowsInAFixedShareOfTheSpanPerFrame) {
  versus->ownPlayer->addXp(game_Player::xpTable->data[5]);
  const jint span = versus->ownPlayer->nextLevelXp - versus->ownPlayer->levelXp;
  const jint before = versus->ownPlayer->xp;
  versus->state = game_VersusScreen::kReady;
  versus->pendingXp = 250;
  versus->update();
  EXPECT_EQ(versus->ownPlayer->xp - before, std::min(250, span / 64));
  // The result state holds the credit back.
  versus->state = game_VersusScreen::kResult;
  const jint held = versus->ownPlayer->xp;
  versus->update();
  EXPECT_EQ(versus->ownPlayer->xp, held);
  versus->state = game_VersusScreen::kReady;
  for (int frame = 0; frame < 1000 && versus->pendingXp > 0; ++frame) versus->update();
  EXPECT_EQ(versus->ownPlayer->xp, before + 250);
}

// Level 0 to 2 in one result: two points, one notice, and a pause on the panel keeps them.
TEST_F(VersusProfileTest, AResultCrossingTwoLevelsGivesTwoPointsAndIsSavedCredited) {
  const jint reach = game_Player::xpTable->data[2];
  versus->state = game_VersusScreen::kResult;
  versus->resultStep = game_VersusScreen::kResultShown;
  versus->pendingXp = reach;
  versus->hotspots->insertFirst(game_VersusScreen::kHotContinue, 0, 0, 10, 10);

  const Bytes saved = writtenProfile(*versus);
  game_VersusScreen__ref reloaded = make<game_VersusScreen>();
  reloaded->readProfile(readerOf(saved), 7);
  EXPECT_EQ(reloaded->ownPlayer->level, 2);
  EXPECT_EQ(reloaded->ownPlayer->points, 2);

  versus->continueResult();
  EXPECT_EQ(versus->resultStep, game_VersusScreen::kNoticeShown);
  EXPECT_EQ(versus->ownPlayer->points, 2);
  EXPECT_EQ(writtenProfile(*versus), saved) << "the points are not written twice";
  versus->continueResult();
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
  EXPECT_EQ(versus->resultStep, game_VersusScreen::kNoResult);
  for (int frame = 0; frame < 2000 && versus->pendingXp > 0; ++frame) versus->update();
  EXPECT_EQ(versus->ownPlayer->level, 2);
  EXPECT_EQ(versus->ownPlayer->points, 2);
  EXPECT_EQ(writtenProfile(*versus), saved);
}

TEST_F(VersusProfileTest, AResultWithoutALevelEndsAtTheFirstTapAndLevel30NeverLevels) {
  versus->state = game_VersusScreen::kResult;
  versus->resultStep = game_VersusScreen::kResultShown;
  versus->pendingXp = 1;
  versus->continueResult();
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
  EXPECT_EQ(versus->ownPlayer->points, 0);

  versus->ownPlayer->addXp(game_Player::xpTable->data[30]);
  versus->state = game_VersusScreen::kResult;
  versus->resultStep = game_VersusScreen::kResultShown;
  versus->pendingXp = 100000;
  versus->continueResult();
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
}

TEST_F(VersusProfileTest, ResetProgressKeepsTheExtremesAndRefundsTheSkills) {
  versus->readProfile(readerOf(kGoldenProfile), 7);
  versus->resetProgress();
  EXPECT_EQ(versus->getRating(), 1000);
  EXPECT_EQ(versus->lowestRating, 900);
  EXPECT_EQ(versus->highestRating, 1300);
  EXPECT_EQ(versus->wins + versus->losses + versus->unfinished + versus->streak, 0);
  EXPECT_EQ(versus->ownPlayer->level, 0);
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
}

TEST_F(VersusProfileTest, TheSummaryShowsTheLevelAndRecordOnlyWhenThereAreAny) {
  auto summary = [](jint level, jint rating, jint wins, jint losses) {
    return javaStringToPlatformString(game_VersusScreen::summaryText(level, rating, wins, losses));
  };
  EXPECT_EQ(summary(0, 1000, 0, 0), "Rating: 1000\n\n");
  EXPECT_EQ(summary(3, 985, 1, 2), "Level: 3\nRating: 985\n\nWins: 1\nLosses: 2\nWin ratio: 33%\n\n");
}

}  // namespace
}  // namespace ovix_test
