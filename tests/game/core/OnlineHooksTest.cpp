// The engine's online service behind the application's record 4: what it keeps goes
// out with the settings and comes back at the next start, a record file that fails its
// check is set aside while the service starts afresh, and a name a reply gives (from the
// web-service stand-in on loopback) cannot make the record too large to save.
#include "game/core/OnlineHooks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Localization.h"
#include "engine/online/NewsItem.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/support/EventLog.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace {

using ovix_test::AppTest;

std::string text(const java_lang_String__ref& s) { return s ? javaStringToPlatformString(s) : "<null>"; }

struct OnlineHooksTest : AppTest {
  void SetUp() override {
    AppTest::SetUp();
    game_Hooks::clear();
    installOnlineServiceHooks();
    ovix_OnlineService::clinit();
    ovix_NewsItem::lastNewsTime = 0;
  }
  void TearDown() override {
    game_Hooks::clear();
    ovix_OnlineService::instance = nullptr;
    ovix_NewsItem::lastNewsTime = 0;
    AppTest::TearDown();
  }
  static ovix_OnlineService__ref service() { return ovix_OnlineService::instance; }
  // The settings as the next run finds them.
  static void restart() {
    game_App::resetState();
    ovix_OnlineService::clinit();
    ovix_NewsItem::lastNewsTime = 0;
    make<game_App>()->loadSettings();
  }
};

TEST_F(OnlineHooksTest, TheServiceIsSavedWithTheSettingsAndReadAtTheNextStart) {
  app->loadSettings();
  ASSERT_TRUE(service());
  EXPECT_EQ(text(service()->appId), "ovix-game");
  EXPECT_FALSE(service()->token);
  service()->setStatistic(0, 4321);
  service()->sessionAppInfo = service()->appInfo;
  service()->token = jstr(u"tk");
  service()->userName = jstr(u"me");
  ovix_NewsItem::lastNewsTime = 99;
  ASSERT_TRUE(app->saveSettings());
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS4"}));

  const ovix_OnlineService* before = service().get();
  restart();
  ASSERT_TRUE(service());
  EXPECT_NE(service().get(), before);
  EXPECT_EQ(service()->pendingStatistic(0), 4321);
  EXPECT_EQ(text(service()->token), "tk");
  EXPECT_EQ(text(service()->userName), "me");
  EXPECT_TRUE(service()->isSessionValid());
  EXPECT_EQ(ovix_NewsItem::lastNewsTime, 99);
}

TEST_F(OnlineHooksTest, ARecordFileFailingItsCheckIsSetAsideAndTheServiceStartsAfresh) {
  app->loadSettings();
  service()->setStatistic(2, 77);
  service()->token = jstr(u"tk");
  ASSERT_TRUE(app->saveSettings());
  std::vector<uint8_t> file = folder.read("RMS4");
  file[40] ^= 0x01;  // one bit of the enciphered payload: the CRC no longer matches
  folder.write("RMS4", file);

  restart();
  ASSERT_TRUE(service());
  EXPECT_EQ(service()->pendingStatistic(2), 0);
  EXPECT_FALSE(service()->token);
  EXPECT_FALSE(service()->isSessionValid());
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS4", "RMS4.bad-1"}));
}

// The service pointed at the web-service stand-in on loopback, with the language and the
// game data's texts a log-in sends as the platform and the data file set them; all put
// back at the end.
struct StandInService {
  ovix_test::ScopedCurlHttp http;
  ovix_test::WebServiceStandIn standIn{ovix_test::sharedTestKey()};
  ServiceSettings settings = serviceSettings();
  java_lang_String__ref language = ovix_Localization::language.ref();
  java_lang_String__ref data[3] = {ovix_DataFile::string1.ref(), ovix_DataFile::string2.ref(),
                                   ovix_DataFile::string3.ref()};
  // Starts the stand-in and points the service at it.
  bool start() {
    if (!standIn.start()) return false;
    serviceSettings().baseUrl = standIn.baseUrl();
    serviceSettings().publicKeyText = ovix_test::sharedTestKey().publicText();
    ovix_Localization::language = jstr(u"en");
    ovix_DataFile::string1 = jstr(u"h2");
    ovix_DataFile::string2 = jstr(u"h3");
    ovix_DataFile::string3 = jstr(u"h4");
    return true;
  }
  ~StandInService() {
    serviceSettings() = settings;
    ovix_Localization::language = language;
    ovix_DataFile::string1 = data[0];
    ovix_DataFile::string2 = data[1];
    ovix_DataFile::string3 = data[2];
  }
  // Logs in and waits for the one event that ends it.
  bool login(const ovix_test::EventLog__ref& log) {
    ovix_OnlineService::instance->login();
    return http.runUntil([&] { return !log->events.empty(); }) &&
           log->ids() == std::vector<jint>{ovix_OnlineService::kLoggedIn};
  }
};

// The own entry of an unsigned list reply names the player: a name far longer than the
// account form allows is cut to the form's 20 characters, so that record 4 still fits its
// buffer and is saved with the settings.
TEST_F(OnlineHooksTest, AListRepliesLongOwnNameIsCutAndRecord4IsStillSaved) {
  StandInService online;
  ASSERT_TRUE(online.start());
  const std::string longName(1100, 'n');
  online.standIn.setRanking(
      nlohmann::json::array({{{"name", longName}, {"rank", 0}, {"value", 5}, {"own", 1}}}));

  app->loadSettings();
  auto log = make<ovix_test::EventLog>();
  service()->addListener(log);
  ASSERT_TRUE(online.login(log));
  service()->requestList(0, 3, 10);
  ASSERT_TRUE(online.http.runUntil([&] { return log->events.size() == 2; }));
  ASSERT_EQ(log->ids().back(), ovix_OnlineService::kListReceived);
  service()->removeListener(log);
  const std::string name(ovix_OnlineService::kMaxUserNameLength, 'n');
  EXPECT_EQ(text(service()->getUserName()), name);
  const std::string token = text(service()->token);

  app->setSettingsDirty();
  EXPECT_TRUE(app->saveSettings());
  EXPECT_FALSE(app->settingsDirty);
  restart();
  EXPECT_EQ(text(service()->getUserName()), name);
  EXPECT_EQ(text(service()->token), token);
}

// A session the service opens, and a name it accepts, are saved at the next pause with
// nothing else changed: kept only in memory, a run that ends first would lose the account.
TEST_F(OnlineHooksTest, ANewSessionAndAnAcceptedNameAreSavedAtTheNextPause) {
  StandInService online;
  ASSERT_TRUE(online.start());
  app->loadSettings();
  auto log = make<ovix_test::EventLog>();
  service()->addListener(log);
  ASSERT_TRUE(online.login(log));
  EXPECT_TRUE(app->settingsDirty);
  const std::string token = text(service()->token);
  app->pause();
  EXPECT_FALSE(app->settingsDirty);

  service()->setUserName(jstr(u"renamed"));
  ASSERT_TRUE(online.http.runUntil([&] { return log->events.size() == 2; }));
  ASSERT_EQ(log->ids().back(), ovix_OnlineService::kRenamed);
  service()->removeListener(log);
  EXPECT_TRUE(app->settingsDirty);
  app->pause();

  restart();
  EXPECT_EQ(text(service()->token), token);
  EXPECT_EQ(text(service()->getUserName()), "renamed");
  EXPECT_TRUE(service()->isSessionValid());
}

}  // namespace
