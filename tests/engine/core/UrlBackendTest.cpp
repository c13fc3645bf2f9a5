// Opening web addresses: only http and https addresses without control characters pass
// the check and reach the back end (the null back end records them); anything else is
// refused with one log line, since addresses come from game data and unsigned replies.
#include "engine/core/UrlBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/String.h"

namespace {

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
    nativeOpenUrl(address);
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

}  // namespace
