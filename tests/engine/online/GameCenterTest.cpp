// Game Center reporting through a recording back end: only improvements are sent,
// percents computed in 64 bits, ids the catalogue lacks (or no catalogue) do nothing;
// the catalogue's record, the feature mask, the single service, and the null back end's
// sign-in, which ends without a player at the next frame.
#include "engine/online/GameCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/online/GameCenterBackend.h"
#include "engine/online/GameCenterConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/ByteReader.h"
#include "tests/support/EventLog.h"
#include "tests/support/RecordingGameCenter.h"
#include "tests/support/ScopedBackend.h"
#include "tools/bundle/GameCenterData.h"

namespace {

using ovix_bundle::GameCenterRecord;
using ovix_test::RecordingGameCenter;

// Reads a catalogue from bytes written by the bundle tool. The tests at 153 and 177 show that
// reading it makes it the current catalogue. The fixture's SetUp drops the returned reference and
// relies on that effect alone.
ovix_GameCenterConfig__ref readCatalogue(const ovix_bundle::DataWriter& data) {
  ovix_GameCenterConfig__ref config = make<ovix_GameCenterConfig>();
  config->read(ovix_test::readerOver(data.bytes()));
  return config;
}

// Writes the record with the bundle tool's own writer and reads it back. The catalogue therefore
// comes from the same byte layout that the tool produces.
ovix_GameCenterConfig__ref readCatalogue(const GameCenterRecord& record) {
  ovix_bundle::DataWriter data;
  ovix_bundle::writeGameCenter(record, data);
  return readCatalogue(data);
}

class GameCenterTest : public testing::Test {
 protected:
  // Sets up achievements 0, 1 and 2 with targets 20, 0 and 100, and leaderboards 0 and 3. The ids
  // 3 and 7 in the tests then probe ids that are present and absent.
  void SetUp() override {
    readCatalogue(GameCenterRecord{
        .achievements = {{0, "first", "", 20}, {1, "zero", "", 0}, {2, "big", "", 100}},
        .leaderboards = {{0, "board", ""}, {3, "other", ""}}});
  }
  // Clears the current catalogue so that later tests start without one, including the tests that
  // use no fixture.
  void TearDown() override { ovix_GameCenterConfig::current = nullptr; }

  ovix_GameCenter__ref service = ovix_GameCenter::getInstance();
  RecordingGameCenter platform;
  // Installs the recording back end for the fixture's lifetime. Each platform.take() then returns
  // what the service sent since the previous take.
  ovix_test::ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&platform};
};

TEST_F(GameCenterTest, SendsOnlyScoresThatBeatTheBestOfTheRun) {
  struct Step {
    jint board;
    jlong score;
    const char* sent;  // empty: nothing
  } steps[] = {
      {0, 0, ""},          {0, -5, ""},           {0, 700, "score board 700"}, {0, 500, ""},
      {0, 700, ""},        {0, 701, "score board 701"}, {3, 1, "score other 1"},
      {7, 9999, ""},       {0, 1LL << 40, "score board 1099511627776"},
  };
  // Each step takes what was sent, so its expectation covers only its own call. Scores 0 and -5
  // send nothing. 700 is sent, then 500 and a second 700 are not, and 701 is. Board 7 is absent
  // from the catalogue. 1 << 40 is 1099511627776, which shows the score travels in 64 bits.
  for (const Step& s : steps) {
    service->submitScore(s.board, s.score);
    const std::vector<std::string> sent = platform.take();
    EXPECT_EQ(sent, *s.sent ? std::vector<std::string>{s.sent} : std::vector<std::string>{})
        << "board " << s.board << " score " << s.score;
  }
}

TEST_F(GameCenterTest, SendsAchievementPercentsOnlyWhenTheyRise) {
  struct Step {
    jint achievement;
    jint value;
    const char* sent;
  } steps[] = {
      {0, 5, "achievement first 5 25"},
      {0, 5, ""},
      {0, -3, ""},
      {0, 30, "achievement first 30 100"},
      {0, 40, ""},
      {1, 50, ""},  // a target of 0 gives 0 percent
      {9, 50, ""},  // not in the catalogue
      {2, 0, ""},
      // value x 100 wraps in 32 bits above 21,474,836: this once sent nothing.
      {2, 30000000, "achievement big 30000000 100"},
  };
  // The percent is value × 100 / target, capped at 100. For example, 5 × 100 / 20 gives 25, and 30
  // gives 150, which is sent as 100. After that, 40 cannot rise further and sends nothing. For the
  // third achievement, 30,000,000 × 100 is 3,000,000,000, which is above 2,147,483,647.
  for (const Step& s : steps) {
    service->reportAchievement(s.achievement, s.value);
    const std::vector<std::string> sent = platform.take();
    EXPECT_EQ(sent, *s.sent ? std::vector<std::string>{s.sent} : std::vector<std::string>{})
        << "achievement " << s.achievement << " value " << s.value;
  }
  // 30,000,000 against a target of 20 is complete too.
  readCatalogue(GameCenterRecord{.achievements = {{0, "first", "", 20}}});
  // The newly read catalogue holds a new achievement whose best percent starts at 0. The earlier
  // report of 100 therefore does not block this one.
  service->reportAchievement(0, 30000000);
  EXPECT_EQ(platform.take(), std::vector<std::string>{"achievement first 30000000 100"});
}

TEST_F(GameCenterTest, ShowsOnlyLeaderboardsOfTheCatalogue) {
  // Only the first call sends anything, because leaderboard 5 is not in the catalogue.
  service->showLeaderboard(3);
  service->showLeaderboard(5);
  EXPECT_EQ(platform.take(), std::vector<std::string>{"show other"});
}

TEST_F(GameCenterTest, WithoutACatalogueNothingIsSentOrShown) {
  // Undoes SetUp's catalogue, so every call below has no catalogue to look ids up in.
  ovix_GameCenterConfig::current = nullptr;
  EXPECT_FALSE(ovix_GameCenterService::getConfig());
  service->submitScore(0, 100);
  service->reportAchievement(0, 20);
  service->showLeaderboard(0);
  EXPECT_TRUE(platform.take().empty());
}

TEST_F(GameCenterTest, IsOneServiceWithTheFeatureMask29) {
  EXPECT_EQ(ovix_GameCenter::getInstance().get(), service.get());
  EXPECT_EQ(ovix_System::getGameCenter().get(), service.get());
  const bool expected[] = {true, false, true, true, true, false, false};
  // The mask 29 is binary 11101, so bits 0, 2, 3 and 4 are on and bits 1, 5 and 6 are off. Bit 32
  // taken modulo 32 is bit 0, which is on.
  for (jint bit = 0; bit < 7; ++bit) EXPECT_EQ(service->isFeatureEnabled(bit), expected[bit]) << bit;
  EXPECT_TRUE(service->isFeatureEnabled(32)) << "the bit number is taken modulo 32";
  service->noop();
  EXPECT_TRUE(platform.take().empty());
}

TEST(GameCenterConfigTest, ReadsItsRecordAndBecomesTheCurrentCatalogue) {
  // Id 5 appears twice, and the lookup at 156 returns the first entry. The negative id -2 is
  // looked up like any other.
  ovix_GameCenterConfig__ref first = readCatalogue(GameCenterRecord{
      .achievements = {{5, "a5", "five", 10}, {-2, "a-2", "", 1}, {5, "again", "", 3}},
      .leaderboards = {{0, "l0", "board"}}});
  EXPECT_EQ(ovix_GameCenterService::getConfig().get(), first.get());
  EXPECT_TRUE(first->hasAchievements());
  EXPECT_TRUE(first->hasLeaderboards());
  ovix_Achievement__ref five = first->findAchievement(5);
  ASSERT_TRUE(five);
  EXPECT_EQ(javaStringToPlatformString(five->identifier), "a5") << "the first with the id";
  EXPECT_EQ(javaStringToPlatformString(five->text), "five");
  EXPECT_EQ(five->target, 10);
  EXPECT_EQ(five->bestPercent, 0);
  EXPECT_EQ(first->findAchievement(-2)->target, 1);
  EXPECT_FALSE(first->findAchievement(7));
  EXPECT_EQ(first->getLeaderboards()->length, 1);
  EXPECT_EQ(javaStringToPlatformString(first->findLeaderboard(0)->text), "board");
  EXPECT_FALSE(first->findLeaderboard(1));

  // A count of -1 is an empty list, and the leaderboards follow at once. The catalogue
  // read last is the current one.
  ovix_bundle::DataWriter data;
  // The bytes are an i16 achievement count, then an i16 leaderboard count, then each leaderboard
  // as an i8 id, its identifier and its text.
  data.i16(-1);
  data.i16(1);
  data.i8(4);
  data.string("l4");
  data.string("");
  ovix_GameCenterConfig__ref second = readCatalogue(data);
  EXPECT_EQ(ovix_GameCenterService::getConfig().get(), second.get());
  EXPECT_FALSE(second->hasAchievements());
  EXPECT_EQ(second->achievements->length, 0);
  EXPECT_EQ(javaStringToPlatformString(second->findLeaderboard(4)->identifier), "l4");
  EXPECT_FALSE(make<ovix_GameCenterConfig>()->hasLeaderboards()) << "nothing read yet";
  // This test has no fixture, so it clears the current catalogue itself.
  ovix_GameCenterConfig::current = nullptr;
}

TEST(NullGameCenterTest, SignInEndsWithoutAPlayerAtTheNextFrame) {
  ovix_GameCenter__ref service = ovix_GameCenter::getInstance();
  ovix_test::EventLog__ref log = make<ovix_test::EventLog>();
  service->addListener(log);
  // Setting authenticated to 1 first shows that the failed sign-in clears an earlier signed-in
  // state.
  service->authenticated = 1;
  service->nativeAuthenticate();
  EXPECT_TRUE(log->events.empty()) << "nothing fires inside the call";
  // The sign-in result is posted rather than fired inside the call, so the event arrives only when
  // posted work runs.
  ovix_System::runPosted();
  EXPECT_EQ(log->ids(), std::vector<jint>{ovix_GameCenter::kNotSignedIn});
  EXPECT_FALSE(service->isAuthenticated());
  // The rest does nothing on the null back end.
  service->nativeShowDashboard();
  service->nativeShowLeaderboards();
  service->nativeShowLeaderboard(jstr(u"x"));
  service->nativeShowAchievements();
  service->nativeReportScore(jstr(u"x"), 1);
  service->nativeReportAchievement(jstr(u"x"), 1, 1);
  // Running posted work again shows the other native calls posted nothing, so the log still holds
  // one event.
  ovix_System::runPosted();
  EXPECT_EQ(log->events.size(), 1u);
  // The service instance is shared, so the listener is removed to keep it out of other tests.
  service->removeListener(log);
}

}  // namespace
