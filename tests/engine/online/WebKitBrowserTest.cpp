// The web-view bridge: the load request that listeners may refuse, the two calls that
// fall back on the browser's own operations when nobody listens, and showPage, which
// opens only an allowed web address and then counts the dialog as closed.
#include "engine/online/WebKitBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UrlBackend.h"
#include "engine/online/WebKitBrowserRequest.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"

namespace {

using ovix_test::EventLog;
using ovix_test::EventLog__ref;

// A browser whose own operations record what they were given.
OVIX_REF(RecordingBrowser, ovix_WebKitBrowser);
struct RecordingBrowser : ovix_WebKitBrowser {
  using ref = RecordingBrowser__ref;
  void titleReceived(const java_lang_String__ref& title) override {
    calls.push_back("title " + javaStringToPlatformString(title));
  }
  void dialogClosed() override { calls.push_back("closed"); }
  std::vector<std::string> calls;
};

// A listener that answers load requests: it clears the allow flag when `refuse` is set
// and notes the request it saw.
OVIX_REF(Gatekeeper, ovix_EventListener);
struct Gatekeeper : ovix_EventListener {
  using ref = Gatekeeper__ref;
  explicit Gatekeeper(bool r) : refuse(r) {}
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref& arg) override {
    if (id != ovix_WebKitBrowser::kLoadRequest) return;
    ovix_WebKitBrowserRequest__ref request = ref_cast<ovix_WebKitBrowserRequest__ref>(arg);
    seen.push_back(javaStringToPlatformString(request->address) + (request->allow ? " allowed" : " refused"));
    if (refuse) request->allow = 0;
  }
  bool refuse;
  std::vector<std::string> seen;
};

TEST(WebKitBrowserTest, ListenersMayRefuseALoad) {
  struct Case {
    std::vector<bool> refusals;  // one listener each, in order
    bool allowed;
  } cases[] = {
      {{}, true}, {{false}, true}, {{true}, false}, {{true, false}, false}, {{false, true}, false},
  };
  for (const Case& c : cases) {
    ovix_WebKitBrowser__ref browser = make<ovix_WebKitBrowser>();
    std::vector<Gatekeeper__ref> keepers;
    for (bool refuse : c.refusals) {
      keepers.push_back(make<Gatekeeper>(refuse));
      browser->addListener(keepers.back());
    }
    EXPECT_EQ(browser->shouldStartLoad(jstr(u"https://example.org/")), c.allowed);
    if (!keepers.empty()) {
      EXPECT_EQ(keepers.front()->seen, std::vector<std::string>{"https://example.org/ allowed"});
    }
  }
}

TEST(WebKitBrowserTest, TitleAndCloseGoToTheBrowserItselfWhenNobodyListens) {
  RecordingBrowser__ref alone = make<RecordingBrowser>();
  alone->onTitle(jstr(u"News"));
  alone->onClose();
  alone->onPageLoaded();
  alone->onLoadFailed(jstr(u"offline"));
  EXPECT_EQ(alone->calls, (std::vector<std::string>{"title News", "closed"}));

  RecordingBrowser__ref heard = make<RecordingBrowser>();
  EventLog__ref log = make<EventLog>();
  heard->addListener(log);
  heard->onPageLoaded();
  heard->onLoadFailed(jstr(u"offline"));
  heard->onTitle(jstr(u"News"));
  heard->onClose();
  EXPECT_TRUE(heard->calls.empty());
  ASSERT_EQ(log->ids(), (std::vector<jint>{2, 3, 4, 6}));
  EXPECT_FALSE(log->events[0].arg);
  EXPECT_TRUE(log->events[1].arg->equals(jstr(u"offline")));
  EXPECT_TRUE(log->events[2].arg->equals(jstr(u"News")));
  EXPECT_FALSE(log->events[3].arg);
  EXPECT_EQ(log->events[0].source, heard.get());
}

TEST(WebKitBrowserTest, ShowPageOpensOnlyAllowedWebAddressesThenCloses) {
  struct Case {
    const char16_t* address;
    bool refuse;
    bool opened;
  } cases[] = {
      {u"https://example.org/news", false, true},
      {u"https://example.org/news", true, false},
      {u"javascript:alert(1)", false, false},
      {u"file:///etc/passwd", false, false},
  };
  for (const Case& c : cases) {
    recordedUrls().clear();
    RecordingBrowser__ref browser = make<RecordingBrowser>();
    browser->addListener(make<Gatekeeper>(c.refuse));
    EventLog__ref log = make<EventLog>();
    browser->addListener(log);
    testing::internal::CaptureStderr();
    browser->showPage(jstr(c.address));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(recordedUrls().size(), c.opened ? 1u : 0u) << javaStringToPlatformString(jstr(c.address));
    EXPECT_EQ(log->ids(), (std::vector<jint>{5, 6}));
  }
  recordedUrls().clear();
  // Without listeners the address opens and the browser's own close runs.
  RecordingBrowser__ref alone = make<RecordingBrowser>();
  alone->showPage(jstr(u"http://example.org/"));
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"http://example.org/"});
  EXPECT_EQ(alone->calls, std::vector<std::string>{"closed"});
  recordedUrls().clear();
}

}  // namespace
