// The leaderboard, custom leaderboard and account form against the stand-in web service
// on loopback: the conversation each state leads to, failures and their popups, tab
// changes, the custom screen's fixed request, replies longer than asked for, renames
// (typed on the toolkit's keyboard screen too) and the way back to the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/RankingListener.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Strings.h"
#include "engine/ui/TextEntryScreen.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextFormField.h"
#include "engine/ui/UITheme.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/engine/ui/OnlineScreenFixture.h"
#include "tests/support/TestWidgets.h"
#include "tests/support/ThreadTime.h"

namespace ovix_test {
namespace {

// Converts one of the engine's shared string constants to a platform string, so it can be compared
// in EXPECT_EQ with what popupText returns.
std::string constant(const StaticRef<java_lang_String__ref>& s) { return javaStringToPlatformString(s); }

// The application settings bit that lets the board send a pending statistic before its list. Cases
// set settings to this value or to 0, and they expect a POST /stats only when it is set.
constexpr jint kSubmitSetting = 0x40;

class LeaderboardOnlineTest : public OnlineScreenTest {
 protected:
  void SetUp() override {
    OnlineScreenTest::SetUp();
    // Ids and names are parallel arrays: index 0 pairs id 1 with Wins, and index 1 pairs id 2 with
    // Streak.
    auto ids = newIntArray(2);
    ids->data[0] = 1;
    ids->data[1] = 2;
    auto names = newStringArray(2);
    names->data[0] = jstr(u"Wins");
    names->data[1] = jstr(u"Streak");
    ovix_UITheme::rankingBoardIds = ids;
    ovix_UITheme::rankingBoardNames = names;
    ovix_UITheme::rankingDefaultBoard = 1;
    // Sent as the list parameter of each GET /stats from the tabbed leaderboard.
    // EachStateLeadsToItsRequests checks for list=7.
    ovix_UITheme::rankingListParameter = 7;
    ovix_UITheme::rankingSubmitSetting = kSubmitSetting;
    // The third row has no rank, so the table shows its place as 0. Both own rows carry the name
    // player, which is also the name the account form shows after logging in.
    standIn.setRanking(nlohmann::json::array({
        {{"name", "ann"}, {"rank", 0}, {"value", 900}},
        {{"name", "player"}, {"rank", 1}, {"value", 800}, {"own", 1}},
        {{"name", "player"}, {"value", 10}, {"own", 1}},
    }));
    // SetUp calls resetCase too, so every test starts from the same state, whether or not it loops
    // over cases that call it again.
    resetCase();
  }
  // A new service and fresh singletons (each case builds its own trees), the opener
  // shown, the network reachable; the stand-in keeps running.
  void resetCase() {
    // On the first call from SetUp these singletons may be null, hence the checks. Otherwise the
    // screens left by the previous case are deactivated before new ones replace them.
    if (ovix_LeaderboardScreen::instance) ovix_LeaderboardScreen::instance->setActive(false);
    if (ovix_AccountScreen::instance) ovix_AccountScreen::instance->setActive(false);
    // Each case gets a new service, so logInFirst and raiseStatistic act on a service that no
    // earlier case has touched.
    freshService();
    ovix_LeaderboardScreen::instance = make<ovix_LeaderboardScreen>();
    ovix_AccountScreen::instance = make<ovix_AccountScreen>();
    setReachable(true);
    // Settings start at 0, so the submit bit is off unless a case turns it on.
    display.application().settings = 0;
    // The opener is shown, and then the call log and switch record are emptied. Later checks
    // therefore count only what the case itself causes.
    display.show(opener);
    display.take();
    display.switches.clear();
  }
  // Leaves fresh, unopened singletons behind, so the next test does not find this test's trees in
  // them.
  void TearDown() override {
    ovix_LeaderboardScreen::instance = make<ovix_LeaderboardScreen>();
    ovix_AccountScreen::instance = make<ovix_AccountScreen>();
  }
  // Makes the opener the screen's parent before showing it. Error popups, when tapped, are
  // expected to switch back to exactly this screen.
  ovix_LeaderboardScreen__ref open(const ovix_LeaderboardScreen__ref& screen) {
    screen->parent = opener;
    display.show(screen);
    return screen;
  }
  // Logs in and waits on settle before asserting a valid session. Screens opened afterwards
  // therefore skip GET /login.
  void logInFirst() {
    service->login();
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(service->isSessionValid());
  }
  // The names shown in the table's rows, top down.
  static std::vector<std::string> rowNames(const ovix_LeaderboardScreen__ref& screen) {
    // Rows are containers: child 0 is the place label, and child 1 is a cell holding the name
    // label. Each row is reported as place, a space, then name, e.g. "1 ann". Before the table
    // exists scrollView is null, and the result is an empty list.
    std::vector<std::string> out;
    if (!screen->scrollView) return out;
    for (jint i = 0; i < screen->scrollView->getChildCount(); ++i) {
      ovix_Widget__ref w = screen->scrollView->getChild(i);
      if (!isInstanceOf<ovix_Container>(w)) continue;  // a separator
      auto row = ref_cast<ovix_Container__ref>(w);
      auto nameCell = ref_cast<ovix_Container__ref>(row->getChild(1));
      auto place = ref_cast<ovix_Label__ref>(row->getChild(0));
      out.push_back(textOf(place->getText()) + " " +
                    textOf(ref_cast<ovix_Label__ref>(nameCell->getChild(0))->getText()));
    }
    return out;
  }
};

// Each case sets network reachability, session, pending statistic and submit bit, then compares
// the requests made since the count taken before opening. For example, no session, pending and
// setting on give GET /login, POST /stats, GET /stats, so settle waits for before + 3.
TEST_F(LeaderboardOnlineTest, EachStateLeadsToItsRequests) {
  struct Case {
    const char* what;
    // reachable: network up; session: logged in before opening; submit: the settings bit; pending:
    // statistic 1 raised before opening.
    bool reachable, session, submit, pending;
    std::vector<std::string> paths;
    bool shown;  // the list arrived
  };
  const Case cases[] = {
      {"offline", false, false, true, true, {}, false},
      {"no session", true, false, false, false, {"GET /login", "GET /stats"}, true},
      {"session", true, true, false, false, {"GET /stats"}, true},
      {"pending, setting off", true, true, false, true, {"GET /stats"}, true},
      {"pending, setting on", true, true, true, true, {"POST /stats", "GET /stats"}, true},
      {"no session, pending, setting on", true, false, true, true, {"GET /login", "POST /stats", "GET /stats"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetCase();
    if (c.session) logInFirst();
    const size_t before = standIn.requestCount();
    // Raising statistic 1 to 500 leaves a pending value for board 1. Whether it is sent depends on
    // the submit bit set on the next line.
    if (c.pending) service->raiseStatistic(1, 500);
    display.application().settings = c.submit ? kSubmitSetting : 0;
    setReachable(c.reachable);
    auto screen = open(ovix_LeaderboardScreen::instance.ref());
    // When offline, five frames pass with no request at all, and the popup shows the connection
    // error without a busy state.
    if (!c.reachable) {
      for (int i = 0; i < 5; ++i) frame();
      EXPECT_EQ(standIn.requestCount(), before);
      EXPECT_EQ(popupText(screen), constant(strings::onlineConnectionError));
      EXPECT_FALSE(popupBusy(screen));
      continue;
    }
    // Straight after opening, before any request completes, the popup is busy.
    EXPECT_TRUE(popupBusy(screen));
    ASSERT_TRUE(settle(before + c.paths.size()));
    EXPECT_EQ(paths(before), c.paths);
    // Every reachable case ends on GET /stats. The list request carries stat 1 (the default
    // board), list 7 and no rows parameter.
    if (c.paths.back() == "GET /stats") {
      const ServiceRequest list = standIn.requests().back();
      EXPECT_EQ(list.params.at("stat"), "1");
      EXPECT_EQ(list.params.at("list"), "7");
      EXPECT_FALSE(list.params.count("rows")) << "10 rows are the service's default";
    }
    EXPECT_FALSE(screen->isPopupShown());
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"1 ann", "2 player", "0 player"}))
        << "a place the reply lacks shows as 0";
    screen->setActive(false);
  }
}

// Each failure names its cause: no answer at all, or an answer that could not be read.
TEST_F(LeaderboardOnlineTest, FailuresShowTheErrorAndItsTapGoesBack) {
  // The fault is queued with status 500 for the next request. Without a session that is GET
  // /login; with a session it is the list.
  struct Case {
    const char* what;
    bool session;
    ServiceFault fault;
    const StaticRef<java_lang_String__ref>& error;
  };
  const Case cases[] = {
      {"log-in", false, ServiceFault::kStatus, strings::onlineConnectionError},
      {"list", true, ServiceFault::kStatus, strings::onlineConnectionError},
      {"list cut short", true, ServiceFault::kCutBody, strings::onlineConnectionError},
      {"bad list", true, ServiceFault::kNonObjectElement, strings::onlineReplyUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetCase();
    if (c.session) logInFirst();
    const size_t before = standIn.requestCount();
    standIn.queueFault(c.fault, 500);
    auto screen = open(ovix_LeaderboardScreen::instance.ref());
    ASSERT_TRUE(settle(before + 1));
    // Exactly one request after the fault: the failed one is not sent again, and nothing follows
    // it.
    EXPECT_EQ(standIn.requestCount(), before + 1) << "no retry";
    EXPECT_EQ(popupText(screen), constant(c.error));
    EXPECT_FALSE(popupBusy(screen));
    display.switches.clear();
    // Event 1 is the id the overlay fires on dismissal. With an error shown, it switches to the
    // parent that open set.
    screen->popup->fireEvent(1, nullptr);
    ASSERT_EQ(display.switches.size(), 1u);
    EXPECT_EQ(display.switches[0].target, opener.get());
  }
}

// The log-in reply carries an empty token. Twenty frames later GET /login is still the only
// request, and the popup shows the connection error.
TEST_F(LeaderboardOnlineTest, ALogInReplyWithAnEmptyTokenEndsInTheErrorAfterOneRequest) {
  WebServiceStandIn::Account account;
  account.token = "";
  standIn.setAccount(account);
  auto screen = open(ovix_LeaderboardScreen::instance.ref());
  ASSERT_TRUE(settle(1));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(paths(), std::vector<std::string>{"GET /login"});
  EXPECT_EQ(popupText(screen), constant(strings::onlineConnectionError));
}

// Statistic 2 is pending with the submit bit on, but board 1 opens first. So settle(2) covers only
// the log-in and board 1's list, and the pending value waits until board 2 is chosen.
TEST_F(LeaderboardOnlineTest, TabsRunTheConversationForTheirBoardOnlyWhenItChanges) {
  logInFirst();
  service->raiseStatistic(2, 77);
  display.application().settings = kSubmitSetting;
  auto screen = open(ovix_LeaderboardScreen::instance.ref());
  ASSERT_TRUE(settle(2));
  // take() returns the call log and empties it, so the next take sees only what the tab events
  // cause.
  display.take();
  // The selected tab carries the title colour and the focus.
  ASSERT_EQ(screen->tableStyle->board, 1);
  // Choosing the board shown: no click, no request.
  screen->tableBuilder->fireEvent(ovix_RankingListener::kTabEvent, make<java_lang_Integer>(1));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(standIn.requestCount(), 2u);
  const CallLog quiet = display.take();
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), "click"), 0);
  // Another board: a click, its pending statistic, then its list.
  screen->tableBuilder->fireEvent(ovix_RankingListener::kTabEvent, make<java_lang_Integer>(2));
  // The switch plays one click before any frame runs. The two requests then bring the total to 4.
  EXPECT_EQ(display.take(), CallLog{"click"});
  ASSERT_TRUE(settle(4));
  EXPECT_EQ(paths(2), (std::vector<std::string>{"POST /stats", "GET /stats"}));
  EXPECT_EQ(standIn.requests().back().params.at("stat"), "2");
  EXPECT_EQ(screen->tableStyle->board, 2);
  EXPECT_EQ(standIn.statistics(), (std::vector<std::pair<int, int>>{{2, 77}}));
}

// setSource gives title Versus, stat 1, list 4 and 50 rows. All three numbers arrive as request
// parameters, and the style gets no board ids, so no tabs are built.
TEST_F(LeaderboardOnlineTest, CustomScreenRequestsItsOwnBoardWithoutTabs) {
  logInFirst();
  auto custom = make<ovix_CustomLeaderboardScreen>();
  custom->setSource(jstr(u"Versus"), 1, 4, 50);
  open(custom);
  ASSERT_TRUE(settle(2));
  const ServiceRequest list = standIn.requests().back();
  EXPECT_EQ(list.method + " " + list.path, "GET /stats");
  EXPECT_EQ(list.params.at("stat"), "1");
  EXPECT_EQ(list.params.at("list"), "4");
  EXPECT_EQ(list.params.at("rows"), "50");
  EXPECT_FALSE(custom->tableStyle->boardIds);
  EXPECT_EQ(textOf(custom->tableStyle->title), "Versus");
  // A tab event (there are none) changes the board but asks nothing.
  custom->selectBoard(3);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(standIn.requestCount(), 2u);
}

TEST_F(LeaderboardOnlineTest, AReplyFarLongerThanAskedShowsTheRowsAskedForInCheapFrames) {
  // 50,000 rows where 10 or 50 were asked for: taken whole, they would cost seconds of
  // one frame and wrap the widgets' 16-bit positions.
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < 50'000; ++i) {
    rows.push_back({{"name", "p" + std::to_string(i)}, {"rank", i}, {"value", 100'000 - i}});
  }
  standIn.setRanking(rows);
  // The stand-in takes its time to write so long a reply on a loaded machine.
  http.config().idleTimeout = std::chrono::seconds(60);
  http.config().overallTimeout = std::chrono::seconds(120);
  struct Case {
    const char* what;
    jint fixedRows;  // 0: the leaderboard with its default
    size_t shown;
  };
  // The tabbed leaderboard asks for its default of 10 rows; the custom screen asks for 50.
  const Case cases[] = {{"leaderboard", 0, 10}, {"custom, 50 rows", 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetCase();
    logInFirst();
    ovix_LeaderboardScreen__ref screen = ovix_LeaderboardScreen::instance.ref();
    if (c.fixedRows > 0) {
      auto custom = make<ovix_CustomLeaderboardScreen>();
      custom->setSource(jstr(u"Versus"), 1, 4, c.fixedRows);
      screen = custom;
    }
    open(screen);
    // Processor time: what a frame costs, whatever else the machine runs.
    std::chrono::microseconds costliest{0};
    // Runs up to 30,000 frames with a 2 ms sleep after each, until the table exists and no popup
    // is shown, keeping the costliest frame's processor time.
    for (int i = 0; i < 30'000 && !(screen->scrollView && !screen->isPopupShown()); ++i) {
      // Thread processor time rather than wall time, so the sleep and other processes on the
      // machine do not count.
      const auto started = ovix_test::threadProcessorTime();
      frame();
      costliest = std::max(costliest, ovix_test::threadProcessorTime() - started);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(screen->scrollView && !screen->isPopupShown()) << popupText(screen);
    const std::vector<std::string> names = rowNames(screen);
    ASSERT_EQ(names.size(), c.shown);
    EXPECT_EQ(names.front(), "1 p0");
    // Ranks count from 0 and places from 1. With 10 shown, the first row is "1 p0" and the last is
    // "10 p9".
    EXPECT_EQ(names.back(), std::to_string(c.shown) + " p" + std::to_string(c.shown - 1));
    // Each row is followed by a separator, so 10 rows make 20 children.
    EXPECT_EQ(screen->scrollView->getChildCount(), static_cast<jint>(2 * c.shown));
    // A tenth of a second here under the sanitizers; every row read took seconds.
    EXPECT_LT(costliest, std::chrono::seconds(1))
        << costliest.count() << " us of processor time in one frame";
    screen->setActive(false);
  }
}

// Counts destructor runs of the subclass below. The test compares the value before and after
// rather than relying on an absolute count.
int g_customScreensDestroyed = 0;
OVIX_REF(CountedCustomLeaderboard, ovix_CustomLeaderboardScreen);
// A custom leaderboard whose only change is counting its own destruction.
struct CountedCustomLeaderboard : ovix_CustomLeaderboardScreen {
  using ref = CountedCustomLeaderboard__ref;
  ~CountedCustomLeaderboard() override { ++g_customScreensDestroyed; }
};

// After the opener is shown again and the test drops its reference, the screen and the widget
// added to its table are each destroyed exactly once.
TEST_F(LeaderboardOnlineTest, ADroppedCustomScreenIsFreedWithItsTree) {
  logInFirst();
  auto custom = make<CountedCustomLeaderboard>();
  custom->setSource(jstr(u"Versus"), 1, 4, 50);
  open(custom);
  ASSERT_TRUE(settle(2));
  ASSERT_TRUE(custom->scrollView);
  custom->scrollView->add(make<SizedWidget>());
  display.show(opener);
  const int screens = g_customScreensDestroyed;
  const int widgets = g_widgetsDestroyed;
  custom = nullptr;
  // The counts are read after posted work has run, so destruction done in that work is included.
  ovix_System::runPosted();
  EXPECT_EQ(g_customScreensDestroyed, screens + 1);
  EXPECT_EQ(g_widgetsDestroyed, widgets + 1);
}

// The log-in and the list make two requests. Coming back unchanged keeps the same table object. A
// rename sends POST /rename as the third request, and the own rows then show Zed with no new list
// request; the unranked own row keeps place 0.
TEST_F(LeaderboardOnlineTest, BackFromTheAccountFormRenamesOwnRowsWithoutARequest) {
  logInFirst();
  auto screen = open(ovix_LeaderboardScreen::instance.ref());
  ASSERT_TRUE(settle(2));
  auto account = ovix_AccountScreen::instance.ref();
  // Waits until the given screen is the display's current screen, active and not paused.
  auto current = [&](const ovix_Displayable__ref& s) {
    return runUntil([&] {
      return display.display()->getCurrentScreen().get() == s.get() && s->isActive() &&
             !display.display()->getCurrentScreen()->isPaused();
    });
  };
  // Unchanged: nothing is sent and the table stays.
  screen->onButton(ovix_LeaderboardScreen::kButtonAccount, nullptr);
  ASSERT_TRUE(current(account));
  auto table = screen->scrollView;
  account->onButton(ovix_AccountScreen::kButtonBack, nullptr);
  ASSERT_TRUE(current(screen));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(standIn.requestCount(), 2u);
  EXPECT_EQ(screen->scrollView.get(), table.get()) << "not rebuilt";
  // Renamed in the form: both own rows show the new name, still without a request.
  screen->onButton(ovix_LeaderboardScreen::kButtonAccount, nullptr);
  ASSERT_TRUE(current(account));
  account->onFieldEvent(ovix_TextFormField::kTextEntered, jstr(u"Zed"));
  ASSERT_TRUE(settle(3));
  EXPECT_EQ(textOf(service->getUserName()), "Zed");
  account->onButton(ovix_AccountScreen::kButtonBack, nullptr);
  ASSERT_TRUE(current(screen));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(standIn.requestCount(), 3u);
  EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"1 ann", "2 Zed", "0 Zed"}));
}

// Without any service both screens show the connection error at once. The account popup's
// dismissal leads back to the opener.
TEST_F(LeaderboardOnlineTest, NoOnlineServiceShowsTheError) {
  noService();
  auto screen = open(ovix_LeaderboardScreen::instance.ref());
  EXPECT_EQ(popupText(screen), constant(strings::onlineConnectionError));
  auto account = ovix_AccountScreen::instance.ref();
  account->parent = opener;
  display.show(account);
  EXPECT_EQ(popupText(account), constant(strings::onlineConnectionError));
  display.switches.clear();
  account->popup->fireEvent(1, nullptr);
  ASSERT_EQ(display.switches.size(), 1u);
  EXPECT_EQ(display.switches[0].target, opener.get());
}

// Without a service address of its own the game asks the built-in one, where no service
// is deployed: the leaderboard and the account form say that none is set, reachable
// network or not, and nothing reaches a service.
TEST_F(LeaderboardOnlineTest, WithoutAServiceAddressTheScreensSayNoneIsSet) {
  std::string notSet = constant(strings::onlineServiceNotSet);
  std::replace(notSet.begin(), notSet.end(), '\n', ' ');  // as popupText shows it
  // The base address is cleared before resetCase builds the fresh service, so the new service
  // starts with no address, whether the network is reachable or not.
  for (const bool reachable : {true, false}) {
    SCOPED_TRACE(reachable ? "reachable" : "unreachable");
    serviceSettings().baseUrl.clear();
    resetCase();
    setReachable(reachable);
    auto screen = open(ovix_LeaderboardScreen::instance.ref());
    ASSERT_TRUE(runUntil([&] { return screen->isPopupShown() && !popupBusy(screen); }));
    EXPECT_EQ(popupText(screen), notSet);
    auto account = ovix_AccountScreen::instance.ref();
    account->parent = opener;
    display.show(account);
    ASSERT_TRUE(runUntil([&] { return account->isPopupShown() && !popupBusy(account); }));
    EXPECT_EQ(popupText(account), notSet);
  }
  EXPECT_EQ(standIn.requestCount(), 0u);
}

// The same fixture under its own name, for the account form's cases.
class AccountOnlineTest : public LeaderboardOnlineTest {};

// An entry that is blank, 21 characters long or contains a control character is refused without a
// request. Taken gets a 500 on its POST /rename. Every refusal leaves player in the field and the
// rename-failed popup.
TEST_F(AccountOnlineTest, TheFormLogsInShowsAndSendsOnlySoundNames) {
  struct Case {
    const char* what;
    bool reachable;
    bool failLogIn;
    std::u16string entered;  // empty: nothing entered
    std::vector<std::string> paths;
    // The field shows "-" when it never got a name: offline, or after a failed log-in.
    std::string shown;  // the field's text at the end
    std::string popup;  // empty: none
  };
  const std::string error = constant(strings::onlineConnectionError);
  const std::string failed = constant(strings::accountRenameFailed);
  const Case cases[] = {
      {"offline", false, false, u"", {}, "-", error},
      {"failed log-in", true, true, u"", {"GET /login"}, "-", error},
      {"shows the name", true, false, u"", {"GET /login"}, "player", ""},
      {"rename done", true, false, u"New One", {"GET /login", "POST /rename"}, "New One", ""},
      {"unchanged", true, false, u"player", {"GET /login"}, "player", ""},
      {"blank", true, false, u"   ", {"GET /login"}, "player", failed},
      {"21 characters", true, false, u"abcdefghijklmnopqrstu", {"GET /login"}, "player", failed},
      {"refused character", true, false, u"a\u0001b", {"GET /login"}, "player", failed},
      {"refused by the service", true, false, u"Taken", {"GET /login", "POST /rename"}, "player", failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetCase();
    setReachable(c.reachable);
    if (c.failLogIn) standIn.queueFault(ServiceFault::kStatus, 500);
    const size_t before = standIn.requestCount();
    auto account = ovix_AccountScreen::instance.ref();
    account->parent = opener;
    display.show(account);
    // Showing the form logs in, which is one request when reachable and none when offline.
    ASSERT_TRUE(settle(before + (c.reachable ? 1 : 0)));
    if (!c.entered.empty()) {
      // A 500 is queued for the next request, the rename, so the service refuses Taken.
      if (std::u16string(c.entered) == u"Taken") standIn.queueFault(ServiceFault::kStatus, 500);
      account->onFieldEvent(ovix_TextFormField::kTextEntered, jstr(c.entered));
      ASSERT_TRUE(settle(before + c.paths.size()));
    }
    EXPECT_EQ(paths(before), c.paths);
    EXPECT_EQ(textOf(account->nameField->displayText), c.shown);
    EXPECT_EQ(popupText(account), c.popup);
    if (!c.popup.empty()) {
      EXPECT_FALSE(popupBusy(account));
      display.switches.clear();
      account->popup->fireEvent(1, nullptr);
      // With a session the popup only hides; without one the form is left.
      EXPECT_EQ(display.switches.size(), service->isSessionValid() ? 0u : 1u);
      EXPECT_FALSE(account->isPopupShown());
    }
  }
}

// Typing happens on the keyboard screen. Return (13) confirms, and the form returns active before
// the outcome is checked. A blank name is refused locally; Taken is refused by the service.
TEST_F(AccountOnlineTest, ARenameTypedOnTheKeyboardScreenTellsItsOutcomeOnTheFormBack) {
  // The toolkit's keyboard screen is the editor: the form is left while the name is typed.
  ovix_System::featureBits = 1 << 4;
  struct Case {
    const char* what;
    std::u16string typed;
    bool serviceRefuses;
    std::vector<std::string> paths;
    std::string shown;
    std::string popup;
  };
  const std::string failed = constant(strings::accountRenameFailed);
  const Case cases[] = {
      {"renamed", u"New One", false, {"GET /login", "POST /rename"}, "New One", ""},
      {"blank, refused here", u"   ", false, {"GET /login"}, "player", failed},
      {"refused by the service", u"Taken", true, {"GET /login", "POST /rename"}, "player", failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetCase();
    const size_t before = standIn.requestCount();
    auto account = ovix_AccountScreen::instance.ref();
    account->parent = opener;
    display.show(account);
    ASSERT_TRUE(settle(before + 1));
    ASSERT_FALSE(account->isPopupShown());
    // The name row pressed: the keyboard screen comes up over the form.
    account->nameField->getRow()->fireEvent(0, nullptr);
    ovix_TextEntryScreen* entry = nullptr;
    ASSERT_TRUE(runUntil([&] {
      entry = dynamic_cast<ovix_TextEntryScreen*>(display.display()->getCurrentScreen().get());
      return entry && entry->isActive() && !entry->isPaused();
    }));
    EXPECT_FALSE(account->isActive());
    // The field is emptied first, so the typed characters replace the current name rather than
    // being added to it.
    entry->textField->setText(jstr(u""));
    for (char16_t ch : c.typed) entry->keyTyped(ch);
    // Queued after typing but before return, so the fault hits the rename that return starts.
    if (c.serviceRefuses) standIn.queueFault(ServiceFault::kStatus, 500);
    entry->keyTyped(13);  // return confirms
    ASSERT_TRUE(runUntil([&] {
      return display.display()->getCurrentScreen().get() == account.get() && account->isActive() &&
             !account->isPaused();
    }));
    ASSERT_TRUE(settle(before + c.paths.size()));
    EXPECT_EQ(paths(before), c.paths);
    EXPECT_EQ(textOf(account->nameField->displayText), c.shown);
    EXPECT_EQ(popupText(account), c.popup);
    EXPECT_FALSE(popupBusy(account));
  }
}

}  // namespace
}  // namespace ovix_test
