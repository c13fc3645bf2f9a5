// The engine's online service behind the application's record 4: what it keeps goes
// out with the settings and comes back at the next start, a record file that fails its
// check is set aside while the service starts afresh, and a name a reply gives (from the
// web-service stand-in on loopback) cannot make the record too large to save.
#include "game/core/OnlineHooks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/core/Localization.h"
#include "engine/core/StringUtil.h"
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

std::u16string repeat(std::u16string_view unit, size_t n) {
  std::u16string out;
  for (size_t i = 0; i < n; ++i) out += unit;
  return out;
}
size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
std::string utf8(const std::u16string& s) { return javaStringToPlatformString(jstr(s)); }
std::u16string units(const java_lang_String__ref& s) { return s ? std::u16string(s->view()) : u"<null>"; }

// Each text a signed log-in reply brings at its longest, one over and far over: a token
// that does not fit is refused whole (the log-in fails, nothing of the reply is taken, one
// line says why), the others are cut at a character's end; and whatever was taken, record
// 4 is saved, read back at the next start, and saved again byte for byte the same. The
// last case has every text at its longest in bytes at once, the game data's texts too.
TEST_F(OnlineHooksTest, EveryTextOfALogInReplyIsBoundedAndRecord4AlwaysSaves) {
  using Account = ovix_test::WebServiceStandIn::Account;
  const std::u16string euro = u"\u20AC", smile = u"\U0001F600";
  const std::u16string longestInfo = repeat(euro, 42) + u"ab";  // 128 bytes
  const struct Case {
    const char* what;
    std::u16string token, info1, name, info2;
    bool accepted;
    // What is kept of info1, name and info2 when accepted.
    std::u16string keptInfo1, keptName, keptInfo2;
    std::u16string gameData = u"h";  // each of the game data's three texts
  } cases[] = {
      {"token at its longest", repeat(u"T", 512), u"i1", u"me", u"i2", true, u"i1", u"me", u"i2"},
      {"token of two-byte characters at its longest", repeat(u"\u00E9", 256), u"i1", u"me", u"i2",
       true, u"i1", u"me", u"i2"},
      {"token one byte over", repeat(u"T", 513), u"i1", u"me", u"i2", false, u"", u"", u""},
      {"token of three-byte characters one byte over", repeat(euro, 171), u"i1", u"me", u"i2", false, u"", u"", u""},
      {"token of 3000 characters", repeat(u"T", 3000), u"i1", u"me", u"i2", false, u"", u"", u""},
      {"account texts at their longest", u"tk", repeat(u"a", 128), u"me", longestInfo, true,
       repeat(u"a", 128), u"me", longestInfo},
      {"account texts one byte over", u"tk", repeat(u"a", 129), u"me", repeat(u"b", 127) + euro,
       true, repeat(u"a", 128), u"me", repeat(u"b", 127)},
      {"account texts of 40000 characters", u"tk", repeat(u"x", 40000), u"me", repeat(smile, 20000),
       true, repeat(u"x", 128), u"me", repeat(smile, 21)},
      {"user name at its longest and over", u"tk", u"i1", repeat(euro, 21), u"i2", true, u"i1",
       repeat(euro, 20), u"i2"},
      {"every text at its longest at once", repeat(u"T", 512), longestInfo, repeat(euro, 40),
       longestInfo, true, longestInfo, repeat(euro, 20), longestInfo, repeat(euro, 30)},
  };
  StandInService online;
  ASSERT_TRUE(online.start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"RMS0", "RMS4"}) std::filesystem::remove(folder.docs() + "/" + name);
    Account account;
    account.token = utf8(c.token);
    account.userName = utf8(c.name);
    account.info1 = utf8(c.info1);
    account.info2 = utf8(c.info2);
    online.standIn.setAccount(account);
    ovix_DataFile::string1 = jstr(c.gameData);
    ovix_DataFile::string2 = jstr(c.gameData);
    ovix_DataFile::string3 = jstr(c.gameData);
    restart();
    ASSERT_TRUE(service());
    EXPECT_LE(ovix_StringUtil::utfLength(service()->appInfo), ovix_OnlineService::kMaxAppInfoBytes);
    // An account whose session is over: the log-in goes out.
    service()->sessionAppInfo = service()->appInfo;
    service()->token = jstr(u"old-token");
    service()->expiry = ovix_OnlineService::kExpired;
    service()->accountInfo1 = jstr(u"before-1");
    service()->userName = jstr(u"before");
    service()->accountInfo2 = jstr(u"before-2");

    auto log = make<ovix_test::EventLog>();
    service()->addListener(log);
    testing::internal::CaptureStderr();
    service()->login();
    const bool ended = online.http.runUntil([&] { return !log->events.empty(); });
    const std::string logged = testing::internal::GetCapturedStderr();
    service()->removeListener(log);
    ASSERT_TRUE(ended);
    if (c.accepted) {
      ASSERT_EQ(log->ids(), std::vector<jint>{ovix_OnlineService::kLoggedIn}) << logged;
      EXPECT_EQ(units(service()->token), c.token);
      EXPECT_EQ(units(service()->accountInfo1), c.keptInfo1);
      EXPECT_EQ(units(service()->userName), c.keptName);
      EXPECT_EQ(units(service()->accountInfo2), c.keptInfo2);
    } else {
      ASSERT_EQ(log->ids(), std::vector<jint>{ovix_OnlineService::kLoginFailed});
      EXPECT_EQ(countOf(logged, "log-in failed: "), 1u) << logged;
      EXPECT_NE(logged.find("log-in failed: the reply's token is longer than 512 bytes\n"), std::string::npos)
          << logged;
      EXPECT_EQ(units(service()->accountInfo1), u"before-1");
      EXPECT_EQ(units(service()->userName), u"before");
      EXPECT_EQ(units(service()->accountInfo2), u"before-2");
      EXPECT_FALSE(service()->isSessionValid());
    }
    const std::u16string token = units(service()->token), info1 = units(service()->accountInfo1),
                         name = units(service()->userName), info2 = units(service()->accountInfo2);
    const bool valid = service()->isSessionValid();

    ASSERT_TRUE(app->saveSettings());
    const std::vector<uint8_t> saved = folder.read("RMS4");
    restart();
    EXPECT_FALSE(folder.has("RMS4.bad-1"));
    EXPECT_EQ(units(service()->token), token == u"<null>" ? u"" : token);
    EXPECT_EQ(units(service()->accountInfo1), info1);
    EXPECT_EQ(units(service()->userName), name);
    EXPECT_EQ(units(service()->accountInfo2), info2);
    EXPECT_EQ(service()->isSessionValid(), valid);
    ASSERT_TRUE(app->saveSettings());
    EXPECT_EQ(folder.read("RMS4"), saved);
  }
}

// The payload of record 4 as a writer would make it: `version`, the four statistics 100
// to 103, the session under `appInfo`, no end, "i1", "me", "i2" when `withInfo2`, last-news
// time 5, the end byte, then `extra` zero bytes.
std::vector<uint8_t> onlinePayload(jint version, const java_lang_String__ref& appInfo, bool withInfo2,
                                   int extra = 0) {
  auto out = make<ovix_DataBuffer>(1024);
  out->writeByte(version);
  out->writeShort(ovix_OnlineService::kStatistics);
  for (jint i = 0; i < ovix_OnlineService::kStatistics; ++i) out->writeInt(100 + i);
  out->writeUTF(appInfo);
  out->writeUTF(jstr(u"tk"));
  out->writeLong(0);
  out->writeUTF(jstr(u"i1"));
  out->writeUTF(jstr(u"me"));
  if (withInfo2) out->writeUTF(jstr(u"i2"));
  out->writeLong(5);
  out->writeByte(0);
  for (int i = 0; i < extra; ++i) out->writeByte(0);
  const jbyte* bytes = out->getBuffer()->data;
  return std::vector<uint8_t>(bytes, bytes + out->getPosition());
}

// A record 4 whose check passes but whose contents are not read exactly to their end, or
// whose version byte is not the one its layout was written with, is refused: copied aside
// byte for byte with a log line before a save replaces it, and the service starts afresh
// (the statistics before the refused part stay). A whole record of each version the reader
// knows still loads.
TEST_F(OnlineHooksTest, ARecord4NotReadExactlyToItsEndIsSetAsideAndEachKnownVersionLoads) {
  app->loadSettings();
  const java_lang_String__ref appInfo = service()->appInfo;
  const struct {
    const char* what;
    std::vector<uint8_t> payload;
    bool accepted;
    jint lastStatistic;  // kept of what was read before the record was refused
  } cases[] = {
      {"version 1", onlinePayload(1, appInfo, true), true, 103},
      {"version 0", onlinePayload(0, appInfo, false), true, 103},
      {"16 bytes after the end", onlinePayload(1, appInfo, true, 16), false, 103},
      {"one byte after the end", onlinePayload(1, appInfo, true, 1), false, 103},
      {"version 0 on a version-1 record", onlinePayload(0, appInfo, true), false, 103},
      {"version 1 on a version-0 record", onlinePayload(1, appInfo, false), false, 103},
      // A version the reader does not know: nothing of it is read.
      {"version 0xFF on a version-1 record", onlinePayload(-1, appInfo, true), false, 0},
      {"version 0xFF on a version-0 record", onlinePayload(-1, appInfo, false), false, 0},
      {"version 2", onlinePayload(2, appInfo, true), false, 0},
      {"version 0x7F", onlinePayload(0x7F, appInfo, true), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = ovix_test::encipherRecord(ovix_test::plainRecord(c.payload));
    folder.write("RMS4", file);
    testing::internal::CaptureStderr();
    restart();
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(service());
    EXPECT_EQ(service()->pendingStatistic(3), c.lastStatistic);
    if (c.accepted) {
      EXPECT_EQ(logged, "");
      EXPECT_FALSE(folder.has("RMS4.bad-1"));
      EXPECT_EQ(text(service()->token), "tk");
      EXPECT_EQ(text(service()->userName), "me");
      EXPECT_EQ(text(service()->accountInfo2), c.payload[0] == 1 ? "i2" : "<null>");
      EXPECT_EQ(ovix_NewsItem::lastNewsTime, 5);
      EXPECT_TRUE(service()->isSessionValid());
      continue;
    }
    EXPECT_NE(logged.find("record RMS4 set aside as RMS4.bad-1: "), std::string::npos) << logged;
    EXPECT_EQ(folder.read("RMS4.bad-1"), file);
    EXPECT_FALSE(service()->token);
    EXPECT_FALSE(service()->isSessionValid());
    EXPECT_EQ(ovix_NewsItem::lastNewsTime, 0);
    ASSERT_TRUE(app->saveSettings());
    EXPECT_NE(folder.read("RMS4"), file) << "replaced";
    EXPECT_EQ(folder.read("RMS4.bad-1"), file) << "the copy outlives the save";
    std::filesystem::remove(folder.docs() + "/RMS4.bad-1");
  }
}

}  // namespace
