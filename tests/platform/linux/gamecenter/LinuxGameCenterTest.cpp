// The Game Center stand-in behind the engine's seam: sign-in outcomes from the options,
// heard at the next frame; natives before the first sign-in do nothing; achievements
// sent only above what the player holds, across restarts, through the documents folder's
// file (mode 0600); a damaged file means an empty record with one log line; views
// recorded and closed at once, the leaderboards view remembering its leaderboard.
#include "platform/linux/gamecenter/LinuxGameCenter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/gamecenter/PlayerRecord.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

using ovix_platform::linuxGameCenter;
using ovix_platform::PlayerRecord;

class LinuxGameCenterTest : public testing::Test {
 protected:
  void SetUp() override {
    ovix_platform::filesConfig().documentsFolder = documents.path();
    linuxGameCenter().resetClient();
    ovix_platform::gameCenterOptions().signedIn = true;
    service->addListener(log);
  }
  void TearDown() override {
    service->removeListener(log);
    linuxGameCenter().resetClient();
    ovix_platform::gameCenterOptions().signedIn = true;
    ovix_platform::filesConfig().documentsFolder.clear();
  }

  // Sign-in as the view's first layout and the main menu would make it: a fresh client.
  void restartAndSignIn() {
    linuxGameCenter().resetClient();
    service->nativeAuthenticate();
    ovix_System::runPosted();
  }
  std::vector<std::string> sent() { return std::exchange(linuxGameCenter().client()->sent, {}); }

  TempDir documents;
  ovix_GameCenter__ref service = ovix_GameCenter::getInstance();
  EventLog__ref log = make<EventLog>();
  ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&linuxGameCenter()};
};

TEST_F(LinuxGameCenterTest, SignInIsHeardAtTheNextFrameNotInsideTheCall) {
  for (const bool signedIn : {true, false, true}) {
    ovix_platform::gameCenterOptions().signedIn = signedIn;
    log->events.clear();
    linuxGameCenter().resetClient();
    service->nativeAuthenticate();
    EXPECT_TRUE(log->events.empty());
    ovix_System::runPosted();
    EXPECT_EQ(log->ids(), std::vector<jint>{signedIn ? ovix_GameCenter::kSignedIn : ovix_GameCenter::kNotSignedIn});
    EXPECT_EQ(service->isAuthenticated(), signedIn);
  }
}

TEST_F(LinuxGameCenterTest, NativesBeforeTheFirstSignInDoNothing) {
  service->nativeShowDashboard();
  service->nativeShowLeaderboards();
  service->nativeShowLeaderboard(jstr(u"board"));
  service->nativeShowAchievements();
  service->nativeReportScore(jstr(u"board"), 10);
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  EXPECT_EQ(linuxGameCenter().client(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(documents.file(PlayerRecord::kFileName)));
}

TEST_F(LinuxGameCenterTest, SendsAnAchievementOnlyAboveWhatThePlayerHoldsAcrossRestarts) {
  restartAndSignIn();
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  EXPECT_EQ(sent(), std::vector<std::string>{"achievement first 50"});
  struct stat st {};
  ASSERT_EQ(stat(documents.file(PlayerRecord::kFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  restartAndSignIn();
  service->nativeReportAchievement(jstr(u"first"), 4, 40);
  EXPECT_TRUE(sent().empty()) << "the player holds 50 from the last run";
  service->nativeReportAchievement(jstr(u"first"), 6, 60);
  service->nativeReportAchievement(jstr(u"second"), 1, 10);
  EXPECT_EQ(sent(), (std::vector<std::string>{"achievement first 60", "achievement second 10"}));
  EXPECT_EQ(PlayerRecord::load().percents, (std::map<std::string, int>{{"first", 60}, {"second", 10}}));
}

TEST_F(LinuxGameCenterTest, SendsEveryScoreAndKeepsTheBest) {
  restartAndSignIn();
  service->nativeReportScore(jstr(u"board"), 700);
  service->nativeReportScore(jstr(u"board"), 500);
  service->nativeReportScore(jstr(u"big"), 1LL << 40);
  EXPECT_EQ(sent(), (std::vector<std::string>{"score board 700", "score board 500", "score big 1099511627776"}));
  EXPECT_EQ(PlayerRecord::load().bestScores,
            (std::map<std::string, int64_t>{{"board", 700}, {"big", 1LL << 40}}));
}

TEST_F(LinuxGameCenterTest, APlayerWhoIsNotSignedInSendsNothing) {
  ovix_platform::gameCenterOptions().signedIn = false;
  restartAndSignIn();
  service->nativeReportScore(jstr(u"board"), 700);
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(std::filesystem::exists(documents.file(PlayerRecord::kFileName)));
}

TEST_F(LinuxGameCenterTest, ADamagedRecordIsAnEmptyOneWithOneLogLine) {
  const std::string damaged[] = {
      "not json",
      "{\"achievements\":[50]}",
      "{\"achievements\":{\"first\":500}}",
      "{\"achievements\":{\"first\":\"50\"}}",
      "{\"scores\":{\"board\":1.5}}",
      std::string("{\"achievements\":{\"first\":50}}") + std::string("\0\xff", 2),
      "[]",
  };
  for (const std::string& contents : damaged) {
    documents.write(PlayerRecord::kFileName, contents);
    testing::internal::CaptureStderr();
    restartAndSignIn();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find("is damaged"), logged.rfind("is damaged")) << logged;
    EXPECT_NE(logged.find("is damaged"), std::string::npos) << contents;
    // The game goes on: a report is sent from an empty record and replaces the file.
    service->nativeReportAchievement(jstr(u"first"), 1, 10);
    EXPECT_EQ(sent(), std::vector<std::string>{"achievement first 10"}) << contents;
    EXPECT_EQ(PlayerRecord::load().percents, (std::map<std::string, int>{{"first", 10}}));
  }
}

TEST_F(LinuxGameCenterTest, ViewsAreRecordedAndTheLeaderboardsViewRemembersItsLeaderboard) {
  restartAndSignIn();
  service->nativeShowLeaderboards();
  service->nativeShowDashboard();
  service->nativeShowLeaderboard(jstr(u"board"));
  service->nativeShowAchievements();
  service->nativeShowLeaderboards();
  EXPECT_EQ(linuxGameCenter().client()->views,
            (std::vector<std::string>{"leaderboards ", "dashboard", "leaderboards board",
                                      "achievements", "leaderboards board"}));
}

}  // namespace
}  // namespace ovix_test
