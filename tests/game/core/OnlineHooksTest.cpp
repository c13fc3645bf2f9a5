// The engine's online service behind the application's record 4: what it keeps goes
// out with the settings and comes back at the next start, and a record file that fails
// its check is set aside while the service starts afresh.
#include "game/core/OnlineHooks.h"

#include <gtest/gtest.h>

#include "engine/online/NewsItem.h"
#include "engine/online/OnlineService.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"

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
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS4.bad-1"}));
}

}  // namespace
