// Opening web addresses: only http and https addresses without control characters pass
// the check and reach the back end (the null back end records them); anything else is
// refused with one log line, since addresses come from game data and unsigned replies.
#include "engine/core/UrlBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Notice.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

// The notices shown, as UTF-8.
std::vector<std::string> g_noticed;
void recordNotice(const java_lang_String__ref& text) { g_noticed.push_back(javaStringToPlatformString(text)); }

TEST(UrlBackendTest, OpensOnlyWebAddresses) {
  struct Case {
    std::u16string_view address;
    bool web;
  } cases[] = {
      {u"http://example.org", true},
      {u"https://example.org/a?b=c#d", true},
      {u"HTTPS://EXAMPLE.ORG", true},
      {u"hTtP://x", true},
      {u"https://example.org/caf\u00e9", true},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"ftp://example.org", false},
      {u"mailto:someone@example.org", false},
      {u"", false},
      {u"http://", false},
      {u"http:example.org", false},
      {u"https:/example.org", false},
      {u" https://example.org", false},
      {u"https://example.org/\nline", false},
      {u"https://example.org/\ttab", false},
      {u"https://example.org/\u007f", false},
      {u"https://example.org/\u0085", false},
      {std::u16string_view(u"https://example.org/\0", 21), false},
  };
  for (const Case& c : cases) {
    recordedUrls().clear();
    java_lang_String__ref address = jstr(c.address);
    EXPECT_EQ(isWebAddress(address), c.web) << std::string(c.address.begin(), c.address.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(nativeOpenUrl(address), c.web);
    const std::string log = testing::internal::GetCapturedStderr();
    if (c.web) {
      ASSERT_EQ(recordedUrls().size(), 1u);
      EXPECT_TRUE(log.empty()) << log;
    } else {
      EXPECT_TRUE(recordedUrls().empty());
      EXPECT_EQ(log.rfind("[platform] not a web address, not opened: ", 0), 0u) << log;
      EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
    }
  }
  EXPECT_FALSE(isWebAddress(nullptr));
  recordedUrls().clear();
  nativeOpenUrl(jstr(u"https://example.org/caf\u00e9"));
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"https://example.org/caf\xc3\xa9"});
  recordedUrls().clear();
}

// A refused address and one the system could not open both report false with a log line
// and a notice that gives the address; an opened one shows nothing.
TEST(UrlBackendTest, AnAddressNotOpenedIsLoggedAndNoticed) {
  setNoticeSink(&recordNotice);
  g_noticed.clear();
  struct Case {
    std::u16string_view address;
    bool backendFails;
    bool opened;
    std::string log;
  } cases[] = {
      {u"https://example.org/a", false, true, ""},
      {u"https://example.org/b", true, false, "[platform] link not opened: https://example.org/b\n"},
      {u"file:///x", false, false, "[platform] not a web address, not opened: file:///x\n"},
  };
  for (const Case& c : cases) {
    nullUrlBackend().fails = c.backendFails;
    g_noticed.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(nativeOpenUrl(jstr(c.address)), c.opened);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log);
    const std::string address(c.address.begin(), c.address.end());
    if (c.opened) {
      EXPECT_TRUE(g_noticed.empty());
    } else {
      ASSERT_EQ(g_noticed.size(), 1u);
      EXPECT_NE(g_noticed[0].find("could not be opened"), std::string::npos) << g_noticed[0];
      EXPECT_EQ(g_noticed[0].substr(g_noticed[0].size() - address.size()), address) << g_noticed[0];
    }
  }
  nullUrlBackend().fails = false;
  setNoticeSink(nullptr);
  recordedUrls().clear();
}

}  // namespace
