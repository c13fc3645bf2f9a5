// The Game Center stand-in behind the engine's seam: sign-in outcomes from the options,
// heard at the next frame; natives before the first sign-in do nothing; achievements
// sent only above what the player holds, across restarts, through the documents folder's
// file (mode 0600); a damaged file is copied aside and means an empty record; views
// recorded, the leaderboards view remembering its leaderboard, each shown as a notice of
// what the player holds against the catalogue, of nothing yet, or of nobody signed in.
#include "platform/linux/gamecenter/LinuxGameCenter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Notice.h"
#include "engine/core/System.h"
#include "engine/online/Achievement.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/online/Leaderboard.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/SetAside.h"
#include "platform/linux/gamecenter/PlayerRecord.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

using ovix_platform::linuxGameCenter;
using ovix_platform::PlayerRecord;

// Each test points documentsFolder at a fresh temporary folder, starts from a reset client with
// the signed-in option on, and listens to the GameCenter singleton through log. TearDown resets
// the same globals so the next test inherits none of them.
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
    // Resetting drops the client. The next authenticate then builds a new client that reads the
    // player record from the documents folder again, as a restart would.
    linuxGameCenter().resetClient();
    service->nativeAuthenticate();
    // nativeAuthenticate only posts the sign-in outcome. runPosted delivers it, and only then does
    // the service count as signed in or not.
    ovix_System::runPosted();
  }
  // std::exchange returns what the client has sent so far and leaves its list empty, so each call
  // sees only the sends since the previous call.
  std::vector<std::string> sent() { return std::exchange(linuxGameCenter().client()->sent, {}); }

  TempDir documents;
  ovix_GameCenter__ref service = ovix_GameCenter::getInstance();
  EventLog__ref log = make<EventLog>();
  ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&linuxGameCenter()};
};

TEST_F(LinuxGameCenterTest, SignInIsHeardAtTheNextFrameNotInsideTheCall) {
  // The outcome flips across three rounds, each with a fresh client, showing that every sign-in
  // reads the option as it stands at that moment.
  for (const bool signedIn : {true, false, true}) {
    ovix_platform::gameCenterOptions().signedIn = signedIn;
    log->events.clear();
    linuxGameCenter().resetClient();
    service->nativeAuthenticate();
    // Nothing may reach the listener inside nativeAuthenticate; the event waits for the posted
    // work.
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
  // No client exists before the first authenticate. Every native above returns without creating
  // one and without writing the player record.
  EXPECT_EQ(linuxGameCenter().client(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(documents.file(PlayerRecord::kFileName)));
}

TEST_F(LinuxGameCenterTest, SendsAnAchievementOnlyAboveWhatThePlayerHoldsAcrossRestarts) {
  restartAndSignIn();
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  // The repeated 50 is not above the 50 already held, so it is not sent again.
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  EXPECT_EQ(sent(), std::vector<std::string>{"achievement first 50"});
  struct stat st {};
  ASSERT_EQ(stat(documents.file(PlayerRecord::kFileName).c_str(), &st), 0);
  // Only the permission bits are compared: the record must be readable and writable by its owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  restartAndSignIn();
  // After the restart, the held 50 is read back from the file, so 40 is below it and nothing is
  // sent.
  service->nativeReportAchievement(jstr(u"first"), 4, 40);
  EXPECT_TRUE(sent().empty()) << "the player holds 50 from the last run";
  service->nativeReportAchievement(jstr(u"first"), 6, 60);
  service->nativeReportAchievement(jstr(u"second"), 1, 10);
  EXPECT_EQ(sent(), (std::vector<std::string>{"achievement first 60", "achievement second 10"}));
  // The record keeps one percent per achievement, the highest reported.
  EXPECT_EQ(PlayerRecord::load().percents, (std::map<std::string, int>{{"first", 60}, {"second", 10}}));
}

TEST_F(LinuxGameCenterTest, SendsEveryScoreAndKeepsTheBest) {
  restartAndSignIn();
  service->nativeReportScore(jstr(u"board"), 700);
  // Unlike achievements, every score is sent, including 500 below the earlier 700, while the
  // record keeps only the best score per leaderboard.
  service->nativeReportScore(jstr(u"board"), 500);
  // 1<<40 is 1099511627776, beyond 32 bits, so it checks that scores are sent and stored as 64-bit
  // values.
  service->nativeReportScore(jstr(u"big"), 1LL << 40);
  EXPECT_EQ(sent(), (std::vector<std::string>{"score board 700", "score board 500", "score big 1099511627776"}));
  EXPECT_EQ(PlayerRecord::load().bestScores,
            (std::map<std::string, int64_t>{{"board", 700}, {"big", 1LL << 40}}));
}

TEST_F(LinuxGameCenterTest, APlayerWhoIsNotSignedInSendsNothing) {
  // With the option off, the sign-in finds no player, so reports neither send anything nor create
  // the record file.
  ovix_platform::gameCenterOptions().signedIn = false;
  restartAndSignIn();
  service->nativeReportScore(jstr(u"board"), 700);
  service->nativeReportAchievement(jstr(u"first"), 5, 50);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(std::filesystem::exists(documents.file(PlayerRecord::kFileName)));
}

// A damaged file is copied aside byte for byte, with one log line naming the copy, before
// the first report replaces it, and the copy outlives that report; the copies count on
// and only the last few stay.
TEST_F(LinuxGameCenterTest, ADamagedRecordIsSetAsideAndThePlayerGoesOnFromAnEmptyOne) {
  // Each entry is refused for its own reason: text that is not JSON, achievements as an array, a
  // percent of 500, a percent written as text, a fractional score, valid JSON followed by a zero
  // byte and 0xff, and a top-level array.
  const std::string damaged[] = {
      "not json",
      "{\"achievements\":[50]}",
      "{\"achievements\":{\"first\":500}}",
      "{\"achievements\":{\"first\":\"50\"}}",
      "{\"scores\":{\"board\":1.5}}",
      std::string("{\"achievements\":{\"first\":50}}") + std::string("\0\xff", 2),
      "[]",
  };
  const std::string file = PlayerRecord::kFileName;
  // Copies are numbered from 1 in the order they are made, so damaged entry i becomes ".bad-"
  // followed by i+1.
  for (size_t i = 0; i < std::size(damaged); ++i) {
    const std::string& contents = damaged[i];
    SCOPED_TRACE(contents);
    const std::vector<uint8_t> bytes(contents.begin(), contents.end());
    const std::string copy = file + ".bad-" + std::to_string(i + 1);
    documents.write(file, contents);
    // stderr is captured around the restart, because the new client reads the record and logs the
    // set-aside during sign-in.
    testing::internal::CaptureStderr();
    restartAndSignIn();
    const std::string logged = testing::internal::GetCapturedStderr();
    const std::string line = "game center: " + file + " set aside as " + copy + ": ";
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    // The first and last mentions of the file in the log coincide only if a single line names it.
    EXPECT_EQ(logged.find("game center: " + file), logged.rfind("game center: " + file)) << logged;
    EXPECT_EQ(documents.read(copy), bytes);
    // The game goes on: a report is sent from an empty record and replaces the file.
    service->nativeReportAchievement(jstr(u"first"), 1, 10);
    EXPECT_EQ(sent(), std::vector<std::string>{"achievement first 10"});
    EXPECT_EQ(PlayerRecord::load().percents, (std::map<std::string, int>{{"first", 10}}));
    EXPECT_EQ(documents.read(copy), bytes) << "the copy outlives the save";
  }
  // Seven files were set aside. Copy k remains only when k + kSetAsideKept > 7, so the last
  // kSetAsideKept copies stay and the older ones are gone.
  for (size_t k = 1; k <= std::size(damaged); ++k) {
    EXPECT_EQ(std::filesystem::exists(documents.file(file + ".bad-" + std::to_string(k))),
              k + ovix_platform::kSetAsideKept > std::size(damaged))
        << k;
  }
}

TEST_F(LinuxGameCenterTest, ViewsAreRecordedAndTheLeaderboardsViewRemembersItsLeaderboard) {
  restartAndSignIn();
  // The first leaderboards view has no leaderboard yet and is recorded with an empty name. Once
  // board has been shown, the later leaderboards view records board again.
  service->nativeShowLeaderboards();
  service->nativeShowDashboard();
  service->nativeShowLeaderboard(jstr(u"board"));
  service->nativeShowAchievements();
  service->nativeShowLeaderboards();
  EXPECT_EQ(linuxGameCenter().client()->views,
            (std::vector<std::string>{"leaderboards ", "dashboard", "leaderboards board",
                                      "achievements", "leaderboards board"}));
}

// A global, so that recordNotice, a plain function passed to setNoticeSink, can collect each
// notice as text.
std::vector<std::string> g_notices;
void recordNotice(const java_lang_String__ref& text) { g_notices.push_back(javaStringToPlatformString(text)); }

// A catalogue of two achievements (the second without a title) and two leaderboards.
ovix_GameCenterConfig__ref demoCatalogue() {
  auto config = make<ovix_GameCenterConfig>();
  config->achievements = make<ovix_Achievement__array>(2);
  // The second achievement has an empty title, so its notice uses the identifier, as "last: not
  // yet" shows.
  const char16_t* achievements[][2] = {{u"first", u"The first lands"}, {u"last", u""}};
  for (jint i = 0; i < 2; ++i) {
    auto a = make<ovix_Achievement>();
    a->id = i;
    a->identifier = jstr(achievements[i][0]);
    a->text = jstr(achievements[i][1]);
    config->achievements->data[i] = a;
  }
  config->leaderboards = make<ovix_Leaderboard__array>(2);
  const char16_t* boards[][2] = {{u"board", u"Campaign score"}, {u"other", u"Other"}};
  for (jint i = 0; i < 2; ++i) {
    auto b = make<ovix_Leaderboard>();
    b->id = i;
    b->identifier = jstr(boards[i][0]);
    b->text = jstr(boards[i][1]);
    config->leaderboards->data[i] = b;
  }
  return config;
}

TEST_F(LinuxGameCenterTest, AViewShowsWhatThePlayerHoldsOrSaysWhyThereIsNothing) {
  setNoticeSink(&recordNotice);
  const std::string notSignedIn = "Game Center: no player is signed in.";
  const std::string achievementsNone = "Achievements\nThe first lands: not yet\nlast: not yet";
  const std::string achievementsHeld = "Achievements\nThe first lands: 50%\nlast: not yet";
  const std::string board = "Leaderboards\nCampaign score: best score 1200";
  const std::string boards = "Leaderboards\nCampaign score: best score 1200\nOther: no score yet";
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> notices;
  };
  // The steps run in order and share the service and client: each builds on the sign-in, catalogue
  // and reports left by the steps before it.
  const Step steps[] = {
      {"before any sign-in", [&] { service->nativeShowAchievements(); }, {notSignedIn}},
      {"nobody signed in",
       [&] {
         ovix_platform::gameCenterOptions().signedIn = false;
         restartAndSignIn();
         service->nativeShowLeaderboards();
       },
       {notSignedIn}},
      {"no catalogue",
       [&] {
         ovix_platform::gameCenterOptions().signedIn = true;
         restartAndSignIn();
         service->nativeShowAchievements();
         service->nativeShowLeaderboards();
       },
       {"No achievements yet.", "No leaderboards yet."}},
      {"nothing held",
       [&] {
         // The catalogue is set after sign-in, and the next view already lists both achievements
         // from it.
         ovix_GameCenterConfig::current = demoCatalogue();
         service->nativeShowAchievements();
       },
       {achievementsNone}},
      {"held",
       [&] {
         // A 50 percent report shows as "50%". The other leaderboard, with no score, shows "no
         // score yet" in the full list.
         service->nativeReportAchievement(jstr(u"first"), 0, 50);
         service->nativeReportScore(jstr(u"board"), 1200);
         service->nativeShowAchievements();
         service->nativeShowLeaderboard(jstr(u"board"));
         service->nativeShowLeaderboards();  // the one it showed last
         // The dashboard shows a single notice: the achievements text and the leaderboards text
         // joined by a newline.
         service->nativeShowDashboard();
       },
       {achievementsHeld, board, board, achievementsHeld + "\n" + boards}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_notices.clear();
    step.act();
    EXPECT_EQ(g_notices, step.notices);
  }
  // The catalogue and the notice sink are global, so both are cleared for the tests that follow.
  ovix_GameCenterConfig::current = nullptr;
  setNoticeSink(nullptr);
}

}  // namespace
}  // namespace ovix_test
