#include "tests/engine/ui/OnlineScreenFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/DataFile.h"
#include "engine/core/Localization.h"
#include "engine/core/System.h"
#include "engine/net/HttpBackend.h"
#include "engine/online/NewsItem.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/UITheme.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/FakeFont.h"
#include "tests/support/net/TestKeys.h"

namespace ovix_test {

namespace {

// onlineProbe ignores its argument and returns this flag; setReachable also calls the backend's
// resetReachability when it changes it.
bool g_onlineReachable = true;
bool onlineProbe(uint32_t) { return g_onlineReachable; }
jlong onlineFixedClock() { return OnlineScreenTest::kNow; }

}  // namespace

// A null string gives "<null>" instead of being converted, so comparisons and failure messages
// still work.
std::string textOf(const java_lang_String__ref& s) {
  return s ? javaStringToPlatformString(s) : "<null>";
}

OnlineScreenTest::OnlineScreenTest()
    : standIn(sharedTestKey()), savedSettings(serviceSettings()) {}

OnlineScreenTest::~OnlineScreenTest() {
  serviceSettings() = savedSettings;
  java_lang_System::setClock(nullptr);
  ovix_OnlineService::instance = nullptr;
  for (auto* font : {&ovix_UITheme::buttonFont, &ovix_UITheme::messageFont,
                     &ovix_UITheme::rankingFont, &ovix_UITheme::formFont,
                     &ovix_UITheme::listItemFont, &ovix_UITheme::newsTitleFont,
                     &ovix_UITheme::newsTextFont}) {
    *font = nullptr;
  }
  ovix_UITheme::rankingBoardIds = nullptr;
  ovix_UITheme::rankingBoardNames = nullptr;
  ovix_UITheme::rankingSubmitSetting = 0;
  ovix_UITheme::rankingDefaultBoard = 0;
  ovix_UITheme::rankingListParameter = 0;
}

void OnlineScreenTest::SetUp() {
  ASSERT_TRUE(standIn.start());
  serviceSettings().baseUrl = standIn.baseUrl();
  serviceSettings().publicKeyText = sharedTestKey().publicText();
  http.config().probe = &onlineProbe;
  setReachable(true);
  java_lang_System::setClock(&onlineFixedClock);
  ovix_System::featureBits = 0;
  ovix_System::deviceId = jstr(u"device-ui");
  ovix_Localization::language = jstr(u"en");
  ovix_DataFile::string1 = jstr(u"h2");
  ovix_DataFile::string2 = jstr(u"h3");
  ovix_DataFile::string3 = jstr(u"h4");
  ovix_NewsItem::lastNewsTime = 0;
  for (auto* font : {&ovix_UITheme::buttonFont, &ovix_UITheme::messageFont,
                     &ovix_UITheme::rankingFont, &ovix_UITheme::formFont,
                     &ovix_UITheme::listItemFont, &ovix_UITheme::newsTitleFont,
                     &ovix_UITheme::newsTextFont}) {
    *font = make<FakeFont>();
  }
  freshService();
  opener = make<TestScreen>("opener", &display.log());
  display.show(opener);
  // The switch records are cleared after the opener is shown, so a test's switch list starts
  // empty.
  display.take();
  display.switches.clear();
}

void OnlineScreenTest::setReachable(bool reachable) {
  g_onlineReachable = reachable;
  http.backend().resetReachability();
}

void OnlineScreenTest::freshService() {
  ovix_OnlineService::clinit();
  service = make<ovix_OnlineService>(jstr(u"app-ui"));
}

void OnlineScreenTest::noService() {
  ovix_OnlineService::instance = nullptr;
  service = nullptr;
}

void OnlineScreenTest::frame() {
  httpBackend().pump();
  display.frame();
}

bool OnlineScreenTest::runUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  // The loop stops at 60,000 frames or at the kHangGuard deadline. Each frame sleeps 2 ms, so the
  // frame cap alone allows at least 120 s. The result is a fresh done() call, so hitting the cap
  // still gives true if the condition holds at that point.
  for (int i = 0; i < 60'000 && !done(); ++i) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

bool OnlineScreenTest::settle(size_t requests) {
  const bool seen = runUntil([&] {
    return standIn.requestCount() >= requests && http.backend().transfersUnderWay() == 0;
  });
  // A few more frames for the outcome's task and what it starts.
  for (int i = 0; i < 3; ++i) frame();
  return seen && http.backend().transfersUnderWay() == 0;
}

std::string OnlineScreenTest::popupText(const ovix_UIScreen__ref& screen) const {
  if (!screen->isPopupShown()) return "";
  std::string text = javaStringToPlatformString(screen->popup->message);
  // Newlines become spaces so the message prints on one assertion line.
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

bool OnlineScreenTest::popupBusy(const ovix_UIScreen__ref& screen) const {
  // For example, shown at 1000 with kBusyMillis 500, it is busy while gameTime is 1499 or less.
  return screen->isPopupShown() && ovix_Display::gameTime < screen->popupShownAt + ovix_UIScreen::kBusyMillis;
}

void OnlineScreenTest::switchTo(const ovix_Displayable__ref& screen) {
  ovix_Displayable__ref current = display.display()->getCurrentScreen();
  // Only a different current screen is paused and deactivated, so showing the screen already shown
  // leaves it running.
  if (current && current.get() != screen.get()) {
    current->setPaused(true);
    current->setActive(false);
  }
  display.show(screen);
}

std::vector<std::string> OnlineScreenTest::paths(size_t from) const {
  std::vector<std::string> out;
  const std::vector<ServiceRequest> seen = standIn.requests();
  // Entries start at index from and read like "GET /news".
  for (size_t i = from; i < seen.size(); ++i) out.push_back(seen[i].method + " " + seen[i].path);
  return out;
}

}  // namespace ovix_test
