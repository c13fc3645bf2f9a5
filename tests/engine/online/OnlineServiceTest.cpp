// The online service against the stand-in web service over real HTTP on loopback: each
// kind's parameters as the service reads them, the session's states, the failure event
// of every kind of broken reply (with the next good reply still accepted), the
// statistics' rules, news and ranking lists (no longer than asked for), and a log that
// gives nothing away.
#include "engine/online/OnlineService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/core/Localization.h"
#include "engine/core/System.h"
#include "engine/online/NewsItem.h"
#include "engine/online/RankingEntry.h"
#include "engine/online/ServiceSettings.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/EventLog.h"
#include "tests/support/ThreadTime.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/HttpTestServer.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace {

using namespace std::chrono_literals;
using ovix_test::ServiceFault;
using ovix_test::WebServiceStandIn;
using S = ovix_OnlineService;

std::string serviceText(const java_lang_String__ref& s) {
  return s ? javaStringToPlatformString(s) : "<null>";
}

// The previous token a log-in sent, or "<none>".
std::string previousToken(const ovix_test::ServiceRequest& login) {
  const auto found = login.params.find("previous");
  return found == login.params.end() ? "<none>" : found->second;
}

constexpr jlong kNow = 1'750'000'000'000;
jlong serviceFixedClock() { return kNow; }

struct OnlineServiceTest : testing::Test {
  ovix_test::ScopedCurlHttp http;
  ovix_test::WebServiceStandIn standIn{ovix_test::sharedTestKey()};
  ServiceSettings savedSettings = serviceSettings();
  ovix_test::EventLog__ref log = make<ovix_test::EventLog>();
  ovix_OnlineService__ref service;

  void SetUp() override {
    ASSERT_TRUE(standIn.start());
    serviceSettings().baseUrl = standIn.baseUrl();
    serviceSettings().publicKeyText = ovix_test::sharedTestKey().publicText();
    ovix_System::deviceId = jstr(u"device-7f3a");
    ovix_Localization::language = jstr(u"en");
    ovix_DataFile::string1 = jstr(u"h2");
    ovix_DataFile::string2 = jstr(u"h3");
    ovix_DataFile::string3 = jstr(u"h4");
    ovix_NewsItem::lastNewsTime = 0;
    http.config().maxBodyBytes = 64 * 1024;
    fresh();
  }
  void TearDown() override {
    serviceSettings() = savedSettings;
    java_lang_System::setClock(nullptr);
    ovix_OnlineService::instance = nullptr;
  }

  // A new service, as a new run makes it: the statics start again.
  void fresh() {
    ovix_OnlineService::clinit();
    service = make<ovix_OnlineService>(jstr(u"app-1"));
    service->addListener(log);
    log->events.clear();
  }
  // Frames until `count` events have come; the events' ids.
  std::vector<jint> events(size_t count = 1) {
    EXPECT_TRUE(http.runUntil([&] { return log->events.size() >= count; })) << count;
    return log->ids();
  }
  // Logs in and clears the log.
  void logIn() {
    service->login();
    ASSERT_EQ(events(), std::vector<jint>{S::kLoggedIn});
    log->events.clear();
  }
  ovix_test::ServiceRequest lastRequest() { return standIn.requests().back(); }
  // For a reply that stalls or trickles: time-outs short enough for the request to end
  // soon (`on`); else the product's long ones, which a busy machine needs.
  void shortTimeouts(bool on) {
    const ovix_platform::HttpConfig product;
    http.config().idleTimeout = on ? 2000ms : product.idleTimeout;
    http.config().overallTimeout = on ? 4000ms : product.overallTimeout;
  }
};

TEST_F(OnlineServiceTest, EachKindSendsItsParametersAsTheServiceReadsThem) {
  logIn();
  ovix_test::ServiceRequest login = lastRequest();
  EXPECT_EQ(login.path, "/login");
  EXPECT_EQ(login.method, "GET");
  EXPECT_EQ(login.problem, "");
  EXPECT_EQ(login.params["app"], "app-1");
  EXPECT_EQ(login.params["data2"], "h2");
  EXPECT_EQ(login.params["data4"], "h4");
  EXPECT_EQ(login.params["lang"], "en");
  EXPECT_EQ(login.params["device"], "device-7f3a");
  EXPECT_FALSE(login.params.count("previous"));
  EXPECT_FALSE(login.params.count("token"));
  EXPECT_EQ(serviceText(service->sessionAppInfo), "h2|h4|h3");
  EXPECT_EQ(serviceText(service->getUserName()), "player");

  service->setUserName(jstr(u"Zo\u00eb"));
  EXPECT_EQ(events(), std::vector<jint>{S::kRenamed});
  EXPECT_EQ(serviceText(service->getUserName()), "Zo\u00eb");
  service->requestNews();
  EXPECT_EQ(events(2), (std::vector<jint>{S::kRenamed, S::kNewsReceived}));
  service->submitStatistic(1, 1234);
  EXPECT_EQ(events(3).back(), S::kStatisticSubmitted);
  service->requestList(2, 3, 25);
  EXPECT_EQ(events(4).back(), S::kListReceived);

  const std::vector<ovix_test::ServiceRequest> seen = standIn.requests();
  ASSERT_EQ(seen.size(), 5u);
  const std::string token = standIn.tokens().at(0);
  for (const auto& r : seen) EXPECT_EQ(r.problem, "") << r.path;
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].params.at("name"), "Zo\u00eb");
  EXPECT_EQ(seen[1].params.at("token"), token);
  EXPECT_EQ(seen[2].path, "/news");
  EXPECT_EQ(seen[2].params.size(), 2u);  // token and nonce
  EXPECT_EQ(seen[3].method, "POST");
  EXPECT_EQ(seen[3].params.at("stat"), "1");
  EXPECT_EQ(seen[3].params.at("value"), "1234");
  EXPECT_EQ(seen[4].method, "GET");
  EXPECT_EQ(seen[4].params.at("stat"), "2");
  EXPECT_EQ(seen[4].params.at("rows"), "25");
  EXPECT_EQ(seen[4].params.at("list"), "3");
  EXPECT_EQ(standIn.renames(), std::vector<std::string>{"Zo\u00eb"});
  EXPECT_EQ(standIn.statistics(), (std::vector<std::pair<int, int>>{{1, 1234}}));
}

TEST_F(OnlineServiceTest, AListRequestSendsOnlyThePairsItsArgumentsCallFor) {
  logIn();
  service->requestList(0, 3, 10);
  events();
  ovix_test::ServiceRequest one = lastRequest();
  EXPECT_EQ(one.params.size(), 3u);  // list, token, nonce
  EXPECT_EQ(one.params.at("list"), "3");
  service->requestList(2, 3, 25);
  events(2);
  // In the order statistic, row count, list parameter.
  const java_lang_String__array__ref pairs = S::requestPairs;
  EXPECT_EQ(serviceText(pairs->data[0]), "stat");
  EXPECT_EQ(serviceText(pairs->data[2]), "rows");
  EXPECT_EQ(serviceText(pairs->data[4]), "list");
}

TEST_F(OnlineServiceTest, TheLogInReplysHoursAndTokenDecideTheSession) {
  struct Case {
    const char* what;
    std::optional<int> hours;
    std::optional<std::string> token;
    std::optional<std::string> userName;
    jint event;
    bool valid;
  };
  const Case cases[] = {
      {"hours 0: no end", 0, std::nullopt, "player", S::kLoggedIn, true},
      {"no hours: a week", std::nullopt, std::nullopt, "player", S::kLoggedIn, true},
      {"hours -1: over at once", -1, std::nullopt, "player", S::kLoginFailed, false},
      {"an empty token", 5, "", "player", S::kLoginFailed, false},
      // The token stays as read: the session is there, only the log-in is reported failed.
      {"no user name", 5, std::nullopt, std::nullopt, S::kLoginFailed, true},
  };
  java_lang_System::setClock(&serviceFixedClock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    standIn.setAccount({c.token, c.hours, c.userName});
    service->login();
    EXPECT_EQ(events(), std::vector<jint>{c.event});
    EXPECT_EQ(service->isSessionValid(), c.valid);
    EXPECT_EQ(service->loginBusy, 0);
  }
  fresh();
  standIn.setAccount({std::nullopt, 0, "player"});
  logIn();
  EXPECT_EQ(service->expiry, 0);
  fresh();
  standIn.setAccount({std::nullopt, std::nullopt, "player"});
  logIn();
  EXPECT_EQ(service->expiry, kNow + 168 * 3'600'000LL);
}

TEST_F(OnlineServiceTest, ATokenSavedUnderOtherGameDataGoesWithTheNextLogIn) {
  service->sessionAppInfo = jstr(u"h2|h4|older");
  service->token = jstr(u"old-token");
  service->userName = jstr(u"me");
  ovix_DataBuffer__ref out = make<ovix_DataBuffer>(1024);
  service->save(out);
  fresh();
  ovix_DataBuffer__ref in = make<ovix_DataBuffer>(0);
  in->wrap(out->getBuffer(), 0, out->getPosition());
  service->load(in);
  EXPECT_FALSE(service->isSessionValid());
  logIn();
  EXPECT_EQ(lastRequest().params.at("previous"), "old-token");
  EXPECT_EQ(lastRequest().problem, "");
  EXPECT_NE(serviceText(service->token), "old-token");
}

// A log-in that fails keeps the token and the account it links, whatever broke it: the
// next log-in sends the token as the previous one, which keeps the player's account.
// Only a reply that opens a session replaces them.
TEST_F(OnlineServiceTest, AFailedLogInKeepsTheTokenAndTheAccountItLinks) {
  struct Case {
    const char* what;
    std::optional<ServiceFault> fault;
    long value = 0;
    WebServiceStandIn::Account account = {};
    bool unreadable = false;  // the failure says the reply came but could not be read
  };
  const Case cases[] = {
      {"status 500", ServiceFault::kStatus, 500},
      {"status 401", ServiceFault::kStatus, 401},
      {"cut body", ServiceFault::kCutBody},
      {"bad signature", ServiceFault::kBadSignature, 0, {}, true},
      {"an empty token", std::nullopt, 0, {"", 5, "player"}},
      {"hours -1", std::nullopt, 0, {std::nullopt, -1, "player"}},
  };
  java_lang_System::setClock(&serviceFixedClock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    service->sessionAppInfo = service->appInfo;
    service->token = jstr(u"tok-123");
    service->expiry = 1000;  // over
    service->accountInfo1 = jstr(u"info-a");
    service->userName = jstr(u"me");
    service->accountInfo2 = jstr(u"info-b");
    standIn.setAccount(c.account);
    if (c.fault) standIn.queueFault(*c.fault, c.value);
    testing::internal::CaptureStderr();
    service->login();
    EXPECT_EQ(events(), std::vector<jint>{S::kLoginFailed});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(S::isUnreadable(log->events.at(0).arg), c.unreadable);
    EXPECT_EQ(lastRequest().problem, "");
    EXPECT_EQ(previousToken(lastRequest()), "tok-123");
    EXPECT_EQ(serviceText(service->token), "tok-123");
    EXPECT_EQ(serviceText(service->accountInfo1), "info-a");
    EXPECT_EQ(serviceText(service->getUserName()), "me");
    EXPECT_EQ(serviceText(service->accountInfo2), "info-b");
    EXPECT_EQ(serviceText(service->sessionAppInfo), serviceText(service->appInfo));
    EXPECT_FALSE(service->isSessionValid());

    standIn.setAccount({});
    service->login();
    EXPECT_EQ(events(2), (std::vector<jint>{S::kLoginFailed, S::kLoggedIn}));
    EXPECT_EQ(lastRequest().problem, "");
    EXPECT_EQ(previousToken(lastRequest()), "tok-123");
    EXPECT_EQ(serviceText(service->token), standIn.tokens().back());
    EXPECT_EQ(serviceText(service->getUserName()), "player");
  }
}

TEST_F(OnlineServiceTest, OneLogInRunsAtATimeAndAValidSessionAnswersAtOnce) {
  service->login();
  service->login();
  EXPECT_EQ(events(), std::vector<jint>{S::kLoggedIn});
  http.runUntil([] { return false; }, 20);
  EXPECT_EQ(log->ids(), std::vector<jint>{S::kLoggedIn});
  EXPECT_EQ(standIn.requestCount(), 1u);

  log->events.clear();
  service->login();
  EXPECT_EQ(log->ids(), std::vector<jint>{S::kLoggedIn});  // inside the call
  EXPECT_EQ(standIn.requestCount(), 1u);
}

TEST_F(OnlineServiceTest, WithoutASessionEachRequestFailsBeforeItReturns) {
  service->setUserName(jstr(u"x"));
  service->submitStatistic(0, 5);
  service->requestList(0, 1, 10);
  service->requestNews();
  EXPECT_EQ(log->ids(), (std::vector<jint>{S::kRenameFailed, S::kStatisticFailed, S::kListFailed,
                                           S::kNewsFailed}));
  EXPECT_EQ(standIn.requestCount(), 0u);
}

TEST_F(OnlineServiceTest, EveryBrokenLogInReplyFailsAndTheNextGoodOneStillPasses) {
  struct Case {
    ServiceFault fault;
    long value;
    const char* what;
  };
  const Case cases[] = {
      {ServiceFault::kStatus, 500, "status 500"},
      {ServiceFault::kStall, 0, "stall"},
      {ServiceFault::kTrickle, 100, "trickle"},
      {ServiceFault::kOversized, 70'000, "oversized"},
      {ServiceFault::kCutBody, 0, "cut body"},
      {ServiceFault::kBadSignature, 0, "bad signature"},
      {ServiceFault::kOtherKey, 0, "other key"},
      {ServiceFault::kWrongNonce, 0, "wrong nonce"},
      {ServiceFault::kNoNonce, 0, "no nonce"},
      {ServiceFault::kNoDot, 0, "no dot"},
      {ServiceFault::kTwoDots, 0, "two dots"},
      {ServiceFault::kEmptySignature, 0, "empty signature"},
      {ServiceFault::kArrayForObject, 0, "array for object"},
      {ServiceFault::kRedirectToFile, 0, "redirect to file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    service->reset();
    standIn.queueFault(c.fault, c.value);
    shortTimeouts(c.fault == ServiceFault::kStall || c.fault == ServiceFault::kTrickle);
    testing::internal::CaptureStderr();
    service->login();
    EXPECT_EQ(events(), std::vector<jint>{S::kLoginFailed});
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one line says why: " << logged;
    shortTimeouts(false);
    EXPECT_FALSE(service->isSessionValid());
    service->login();
    EXPECT_EQ(events(2), (std::vector<jint>{S::kLoginFailed, S::kLoggedIn}));
  }
  // A redirect is followed to the reply.
  log->events.clear();
  service->reset();
  standIn.queueFault(ServiceFault::kRedirect);
  service->login();
  EXPECT_EQ(events(), std::vector<jint>{S::kLoggedIn});
  EXPECT_EQ(lastRequest().problem, "");
}

// A log-in reply reads as the bodies do: the standard UTF-8 a web service writes (a
// character beyond U+FFFF in four bytes), modified UTF-8 as well, and a malformed sequence
// spoiling one character, not the log-in. A name cut to its bound keeps a pair whole.
TEST_F(OnlineServiceTest, ALogInReplyReadsAsUtf8AndABadSequenceSpoilsOneCharacter) {
  struct Case {
    const char* what;
    std::string name;  // UTF-8
    std::u16string nameRead;
    std::u16string info2Read = u"info-2";
    bool modifiedUtf8 = false;  // the service writes modified UTF-8
    bool badBytes = false;      // the second account string goes as the bytes C3 28
  };
  const Case cases[] = {
      {"an emoji in the name", "ace \U0001F600", u"ace \U0001F600"},
      {"a service writing modified UTF-8", "ace \U0001F600", u"ace \U0001F600", u"info-2", true},
      {"a malformed sequence", "Zo\u00eb", u"Zo\u00eb", u"\uFFFD(", false, true},
      {"an emoji across the bound", "nineteen characters\U0001F600", u"nineteen characters"},
      {"an emoji up to the bound", "eighteen character\U0001F600!", u"eighteen character\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    standIn.writeInModifiedUtf8(c.modifiedUtf8);
    standIn.setAccount({std::nullopt, std::nullopt, c.name});
    if (c.badBytes) standIn.queueFault(ServiceFault::kInvalidUtf8);
    service->login();
    ASSERT_EQ(events(), std::vector<jint>{S::kLoggedIn});
    EXPECT_TRUE(service->isSessionValid());
    EXPECT_EQ(std::u16string(service->getUserName()->view()), c.nameRead);
    EXPECT_EQ(std::u16string(service->accountInfo2->view()), c.info2Read);
    // The session it opened fetches the news.
    log->events.clear();
    service->requestNews();
    EXPECT_EQ(events(), std::vector<jint>{S::kNewsReceived});
  }
}

TEST_F(OnlineServiceTest, BrokenNewsAndListRepliesFailTheirKind) {
  logIn();
  standIn.setNews({{{"title", "t"}}});
  standIn.setRanking({{{"name", "n"}}});
  struct Case {
    ServiceFault fault;
    long value;
    const char* what;
  };
  const Case cases[] = {
      {ServiceFault::kNonObjectElement, 0, "a number among the objects"},
      {ServiceFault::kArrayForObject, 0, "an object for the array"},
      {ServiceFault::kStatus, 500, "status 500"},
      {ServiceFault::kCutBody, 0, "cut body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    standIn.queueFault(c.fault, c.value);
    service->requestNews();
    standIn.queueFault(c.fault, c.value);
    service->requestList(0, 1, 10);
    std::vector<jint> got = events(2);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<jint>{S::kListFailed, S::kNewsFailed}));
    EXPECT_TRUE(service->isSessionValid());  // no 4xx
  }
  log->events.clear();
  service->requestNews();
  EXPECT_EQ(events(), std::vector<jint>{S::kNewsReceived});
}

TEST_F(OnlineServiceTest, NewsAndListsReadAsUtf8AndABadSequenceSpoilsOneCharacter) {
  logIn();
  struct Case {
    const char* what;
    std::string title;  // of the second news item, UTF-8
    std::string name;   // of the second ranking entry, UTF-8
    std::u16string titleRead;
    std::u16string nameRead;
    bool modifiedUtf8 = false;  // the service writes modified UTF-8
    bool badBytes = false;      // each "@bad@" goes as the bytes C3 28
  };
  const Case cases[] = {
      {"the Basic Multilingual Plane only", "Zo\u00eb \u2014 \u6771\u4eac", "Zo\u00eb",
       u"Zo\u00eb \u2014 \u6771\u4eac", u"Zo\u00eb"},
      {"one emoji in a name", "news", "ace \U0001F600", u"news", u"ace \U0001F600"},
      {"one emoji in a title", "\U0001F389 launch", "ace", u"\U0001F389 launch", u"ace"},
      {"a malformed sequence", "a@bad@b", "c@bad@d", u"a\uFFFD(b", u"c\uFFFD(d", false, true},
      {"a service writing modified UTF-8", "\U0001F389 launch", "ace \U0001F600", u"\U0001F389 launch",
       u"ace \U0001F600", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standIn.writeInModifiedUtf8(c.modifiedUtf8);
    standIn.setNews({{{"title", "first"}}, {{"title", c.title}}});
    standIn.setRanking({{{"name", "best"}}, {{"name", c.name}}});
    log->events.clear();
    if (c.badBytes) standIn.queueFault(ServiceFault::kInvalidUtf8);
    service->requestNews();
    ASSERT_EQ(events(), std::vector<jint>{S::kNewsReceived});
    auto items = ref_cast<ovix_NewsItem__array__ref>(log->events[0].arg);
    ASSERT_EQ(items->length, 2);
    EXPECT_EQ(std::u16string(items->data[0]->title->view()), u"first");
    EXPECT_EQ(std::u16string(items->data[1]->title->view()), c.titleRead);

    log->events.clear();
    if (c.badBytes) standIn.queueFault(ServiceFault::kInvalidUtf8);
    service->requestList(0, 1, 10);
    ASSERT_EQ(events(), std::vector<jint>{S::kListReceived});
    auto entries = ref_cast<ovix_RankingEntry__array__ref>(log->events[0].arg);
    ASSERT_EQ(entries->length, 2);
    EXPECT_EQ(std::u16string(entries->data[0]->name->view()), u"best");
    EXPECT_EQ(std::u16string(entries->data[1]->name->view()), c.nameRead);
  }
}

// Keys of 15 pairs of "Aa" and "BB" all share one String hashCode (each pair adds the same
// at its place); with "Bb" instead they do not. A news item padded with 32,768 such keys
// (1.1 MB) is read with no more of the game thread's processor time than the same item
// padded with as many keys that do not collide.
TEST_F(OnlineServiceTest, ANewsReplyOfKeysSharingOneHashIsReadAsFastAsAPlainOne) {
  http.config().maxBodyBytes = ovix_platform::HttpConfig{}.maxBodyBytes;
  // The stand-in takes seconds of processor time to build and sign a reply this large, and
  // a starved machine stretches that past the product's time-outs: what is measured here is
  // the reader's processor time, so the wall clock only guards against a hang.
  http.config().idleTimeout = 5min;
  http.config().overallTimeout = 10min;
  logIn();
  const auto paddedItem = [](const char* second) {
    nlohmann::json item = {{"age", 0}, {"title", "padded"}};
    const char* pairs[2] = {"Aa", second};
    for (int i = 0; i < (1 << 15); ++i) {
      std::string key;
      for (int bit = 0; bit < 15; ++bit) key += pairs[(i >> bit) & 1];
      item[key] = i;
    }
    return nlohmann::json::array({item});
  };
  const auto readTime = [&](const nlohmann::json& news) {
    standIn.setNews(news);
    log->events.clear();
    const auto started = ovix_test::threadProcessorTime();
    service->requestNews();
    EXPECT_EQ(events(), std::vector<jint>{S::kNewsReceived});
    const auto spent = ovix_test::threadProcessorTime() - started;
    auto items = ref_cast<ovix_NewsItem__array__ref>(log->events.at(0).arg);
    EXPECT_TRUE(items && items->length == 1 && serviceText(items->data[0]->title) == "padded");
    return spent;
  };
  const auto plain = readTime(paddedItem("Bb"));
  const auto colliding = readTime(paddedItem("BB"));
  EXPECT_LT(colliding, 3 * plain + std::chrono::milliseconds(100))
      << "plain " << plain.count() << " us, colliding " << colliding.count() << " us";
}

TEST_F(OnlineServiceTest, AClientErrorEndsTheSessionAServerErrorDoesNot) {
  logIn();
  standIn.queueFault(ServiceFault::kStatus, 500);
  service->requestNews();
  EXPECT_EQ(events(), std::vector<jint>{S::kNewsFailed});
  EXPECT_TRUE(service->isSessionValid());
  standIn.queueFault(ServiceFault::kStatus, 403);
  service->submitStatistic(0, 9);
  EXPECT_EQ(events(2).back(), S::kStatisticFailed);
  EXPECT_FALSE(service->isSessionValid());
  EXPECT_EQ(service->expiry, S::kExpired);
  EXPECT_EQ(service->pendingStatistic(0), 0);  // submitted directly, nothing was pending
}

TEST_F(OnlineServiceTest, StatisticsWaitUntilTheServerTakesABetterValue) {
  service->raiseStatistic(0, 50);
  service->raiseStatistic(0, 40);
  EXPECT_EQ(service->pendingStatistic(0), 50);
  EXPECT_TRUE(service->hasPendingStatistic(0));
  // Masked in memory, plain through the accessors.
  EXPECT_NE(S::pendingStatistics->data[0], 50);

  logIn();
  EXPECT_TRUE(service->sendPendingStatistic(0));
  EXPECT_EQ(events(), std::vector<jint>{S::kStatisticSubmitted});
  EXPECT_EQ(service->pendingStatistic(0), 0);
  EXPECT_EQ(S::bestSentStatistics->data[0], 50);
  service->raiseStatistic(0, 50);
  EXPECT_FALSE(service->hasPendingStatistic(0));
  service->raiseStatistic(0, 60);
  EXPECT_EQ(service->pendingStatistic(0), 60);

  // Nothing, or a value at or below zero, waits: nothing is sent.
  const size_t sent = standIn.requestCount();
  service->setStatistic(1, -5);
  EXPECT_FALSE(service->sendPendingStatistic(1));
  EXPECT_FALSE(service->sendPendingStatistic(2));
  EXPECT_EQ(standIn.requestCount(), sent);
  // A failed submission keeps the pending value for later.
  standIn.queueFault(ServiceFault::kStatus, 500);
  EXPECT_TRUE(service->sendPendingStatistic(0));
  EXPECT_EQ(events(2).back(), S::kStatisticFailed);
  EXPECT_EQ(service->pendingStatistic(0), 60);
  EXPECT_EQ(standIn.statistics(), (std::vector<std::pair<int, int>>{{0, 50}}));
}

TEST_F(OnlineServiceTest, NewsItemsAreSeenUpToTheLastNewsTime) {
  java_lang_System::setClock(&serviceFixedClock);
  logIn();
  standIn.setNews({{{"age", 0}, {"title", "new"}, {"text", "a|b"}, {"link", "http://127.0.0.1/x"},
                    {"image", "pic.png"}},
                   {{"age", 60}, {"title", "minute"}},
                   {{"age", "3600"}, {"title", "hour"}}});
  ovix_NewsItem::lastNewsTime = kNow - 60'000;
  service->requestNews();
  ASSERT_EQ(events(), std::vector<jint>{S::kNewsReceived});
  auto items = ref_cast<ovix_NewsItem__array__ref>(log->events[0].arg);
  ASSERT_EQ(items->length, 3);
  EXPECT_EQ(items->data[0]->time, kNow);  // age 0: the reply's arrival
  EXPECT_EQ(items->data[0]->seen, 0);
  EXPECT_EQ(serviceText(items->data[0]->title), "new");
  EXPECT_EQ(serviceText(items->data[0]->text), "a|b");
  EXPECT_EQ(serviceText(items->data[0]->link), "http://127.0.0.1/x");
  EXPECT_EQ(serviceText(items->data[0]->imageName), "pic.png");
  EXPECT_EQ(items->data[1]->time, kNow - 60'000);
  EXPECT_EQ(items->data[1]->seen, 1);  // exactly at the last-news time
  EXPECT_FALSE(items->data[1]->link);
  EXPECT_EQ(items->data[2]->seen, 1);
  EXPECT_EQ(items->data[2]->kind, 0);
}

TEST_F(OnlineServiceTest, TheOwnRankingEntryNamesThePlayer) {
  logIn();
  standIn.setRanking({{{"rank", 0}, {"value", 900}, {"name", "best"}},
                      {{"own", 1}, {"rank", 4}, {"value", 50}, {"name", "me"}},
                      {{"value", 7}}});
  service->requestList(0, 1, 10);
  ASSERT_EQ(events(), std::vector<jint>{S::kListReceived});
  auto entries = ref_cast<ovix_RankingEntry__array__ref>(log->events[0].arg);
  ASSERT_EQ(entries->length, 3);
  EXPECT_EQ(serviceText(entries->data[0]->name), "best");
  EXPECT_EQ(entries->data[0]->value, 900);
  EXPECT_EQ(entries->data[1]->own, 1);
  EXPECT_EQ(entries->data[1]->rank, 4);
  EXPECT_EQ(entries->data[2]->rank, -1);  // none in the reply
  EXPECT_FALSE(entries->data[2]->name);
  EXPECT_EQ(serviceText(service->getUserName()), "me");

  // An own entry without a name leaves the service without one.
  log->events.clear();
  standIn.setRanking({{{"own", 1}, {"rank", 2}}});
  service->requestList(0, 1, 10);
  events();
  EXPECT_FALSE(service->getUserName());
}

// A rename the service accepts names the player as the list's own entry would: a name
// longer than the account form sends is kept cut, so that record 4 still fits its buffer.
TEST_F(OnlineServiceTest, ANameTheServiceAcceptsIsKeptNoLongerThanTheFormSends) {
  logIn();
  service->setUserName(jstr(u"a name of thirty characters ok"));
  ASSERT_EQ(events(), std::vector<jint>{S::kRenamed});
  EXPECT_EQ(standIn.renames(), std::vector<std::string>{"a name of thirty characters ok"});
  EXPECT_EQ(serviceText(service->getUserName()), "a name of thirty cha");
}

TEST_F(OnlineServiceTest, RepliesFarLongerThanAskedGiveOnlyWhatWasAskedFor) {
  logIn();
  nlohmann::json rows = nlohmann::json::array();
  nlohmann::json news = nlohmann::json::array();
  for (int i = 0; i < 1000; ++i) {
    rows.push_back({{"name", "p" + std::to_string(i)}, {"rank", i}});
    news.push_back({{"title", "n" + std::to_string(i)}});
  }
  standIn.setRanking(rows);
  standIn.setNews(news);
  struct Case {
    jint rows, kept;
  };
  // Asking for 10 or fewer names no count, and the service's default is 10.
  for (const Case& c : {Case{25, 25}, Case{10, 10}, Case{4, 4}, Case{0, 10}}) {
    SCOPED_TRACE(c.rows);
    log->events.clear();
    service->requestList(0, 1, c.rows);
    ASSERT_EQ(events(), std::vector<jint>{S::kListReceived});
    auto entries = ref_cast<ovix_RankingEntry__array__ref>(log->events[0].arg);
    ASSERT_EQ(entries->length, c.kept);
    EXPECT_EQ(serviceText(entries->data[c.kept - 1]->name), "p" + std::to_string(c.kept - 1));
  }
  log->events.clear();
  service->requestNews();
  ASSERT_EQ(events(), std::vector<jint>{S::kNewsReceived});
  auto items = ref_cast<ovix_NewsItem__array__ref>(log->events[0].arg);
  ASSERT_EQ(items->length, S::kMaxNewsItems);
  EXPECT_EQ(serviceText(items->data[0]->title), "n0");
  EXPECT_EQ(serviceText(items->data[S::kMaxNewsItems - 1]->title), "n9");
}

TEST_F(OnlineServiceTest, ASessionsLogNamesNoDeviceTokenEnvelopeOrQuery) {
  testing::internal::CaptureStderr();
  logIn();
  service->setUserName(jstr(u"n"));
  events();
  standIn.queueFault(ServiceFault::kStatus, 404);
  service->requestNews();
  events(2);
  standIn.queueFault(ServiceFault::kStall);
  shortTimeouts(true);
  service->submitStatistic(0, 3);
  events(3);
  shortTimeouts(false);
  service->login();
  events(4);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("/news: status 404"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("device-7f3a"), std::string::npos) << logged;
  for (const std::string& token : standIn.tokens()) EXPECT_EQ(logged.find(token), std::string::npos);
  EXPECT_EQ(logged.find("m="), std::string::npos) << logged;
  EXPECT_EQ(logged.find('?'), std::string::npos) << logged;
  for (const auto& r : standIn.requests()) {
    EXPECT_EQ(logged.find(r.params.at("nonce")), std::string::npos) << r.params.at("nonce");
  }
}

// With no service of the player's own set nothing is tried: no transfer, and no line in
// the log for a log-in or a request that could never reach anyone. Each fails at once.
TEST_F(OnlineServiceTest, TheDefaultAddressReachesNoOne) {
  serviceSettings().baseUrl.clear();
  fresh();
  testing::internal::CaptureStderr();
  service->login();
  EXPECT_EQ(log->ids(), std::vector<jint>{S::kLoginFailed});  // inside the call
  EXPECT_EQ(service->loginBusy, 0);
  // A session kept in record 4 from a run with a service set.
  service->token = jstr(u"kept");
  service->expiry = 0;
  service->requestNews();
  service->submitStatistic(1, 5);
  EXPECT_EQ(log->ids(), (std::vector<jint>{S::kLoginFailed, S::kNewsFailed, S::kStatisticFailed}));
  EXPECT_EQ(http.backend().transfersUnderWay(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(service->pendingStatistic(1), 0) << "nothing was kept pending by the submit";
}

// A screen's handling of the logged-in event that fails: the reply could not be used.
OVIX_REF(FailingOnLogIn, ovix_EventListener);
struct FailingOnLogIn : ovix_EventListener {
  using ref = FailingOnLogIn__ref;
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref&) override {
    if (id == S::kLoggedIn) throwNew<java_lang_RuntimeException>();
  }
};

// A log-in that fails says why in one line of the log, and only what is true: the HTTP
// layer's line for a transfer that failed (its status, or what broke it off), the
// service's own for a reply with status 200 that it could not use.
TEST_F(OnlineServiceTest, AFailedLogInLogsItsOneTrueReason) {
  struct Case {
    const char* what;
    std::optional<ServiceFault> fault;
    std::string line;
    bool closedPort = false;
    bool failWhileRead = false;
  };
  const Case cases[] = {
      {"status 500", ServiceFault::kStatus, "http 127.0.0.1/login: status 500"},
      {"cut body", ServiceFault::kCutBody, "http 127.0.0.1/login: reply cut short"},
      {"stall", ServiceFault::kStall, "http 127.0.0.1/login: timed out"},
      {"closed port", std::nullopt, "http 127.0.0.1/login: connection refused", true},
      {"bad signature", ServiceFault::kBadSignature,
       "online service: log-in failed: the reply is no envelope its signature verifies"},
      {"failed while read", std::nullopt, "online service: log-in failed: the reply could not be read",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serviceSettings().baseUrl =
        c.closedPort ? "http://127.0.0.1:" + std::to_string(ovix_test::refusedLoopbackPort()) : standIn.baseUrl();
    fresh();
    FailingOnLogIn__ref failing = make<FailingOnLogIn>();
    if (c.failWhileRead) service->addListener(failing);
    if (c.fault) standIn.queueFault(*c.fault, 500);
    shortTimeouts(c.fault == ServiceFault::kStall);
    testing::internal::CaptureStderr();
    service->login();
    const std::vector<jint> seen = events(c.failWhileRead ? 2 : 1);
    const std::string logged = testing::internal::GetCapturedStderr();
    shortTimeouts(false);
    EXPECT_EQ(seen.back(), S::kLoginFailed);
    EXPECT_EQ(logged, "[platform] " + c.line + "\n");
    service->removeListener(failing);
  }
}

}  // namespace
