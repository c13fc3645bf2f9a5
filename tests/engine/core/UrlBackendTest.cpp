// Opening web addresses: only http and https addresses without control characters pass
// the check and reach the back end (the null back end records them); anything else is
// refused with one log line, since addresses come from game data and unsigned replies.
// Addresses under .invalid lead nowhere; content links may name a page of the bundle.
#include "engine/core/UrlBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FilesBackend.h"
#include "engine/core/Notice.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/ScopedBackend.h"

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

// A web address under .invalid names no page anywhere (the demo's placeholders are
// there): it never reaches the browser, and the player's notice says so with the
// address. Only the host counts, with its user part and port taken off.
TEST(UrlBackendTest, AddressesUnderInvalidAreNoticedAsLeadingNowhere) {
  setNoticeSink(&recordNotice);
  struct Case {
    std::u16string_view address;
    bool nowhere;
  } cases[] = {
      {u"https://ovix-game.invalid/", true},
      {u"HTTP://Game.INVALID./x", true},
      {u"https://user@a.invalid:8080/p?q#f", true},
      {u"https://invalid", true},
      {u"http://a.invalid?x", true},
      {u"https://example.org/?next=a.invalid", false},
      {u"https://a.invalid.example.org/", false},
      {u"https://a.invalid@example.org/", false},
      {u"https://[::1]:80/x.invalid", false},
      {u"https://notinvalid/", false},
  };
  for (const Case& c : cases) {
    const std::string address(c.address.begin(), c.address.end());
    SCOPED_TRACE(address);
    recordedUrls().clear();
    g_noticed.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(nativeOpenUrl(jstr(c.address)), !c.nowhere);
    const std::string log = testing::internal::GetCapturedStderr();
    if (c.nowhere) {
      EXPECT_TRUE(recordedUrls().empty());
      EXPECT_EQ(log, "[platform] link not opened: " + address + "\n");
      ASSERT_EQ(g_noticed.size(), 1u);
      EXPECT_NE(g_noticed[0].find("leads to no page yet"), std::string::npos) << g_noticed[0];
      EXPECT_EQ(g_noticed[0].substr(g_noticed[0].size() - address.size()), address);
    } else {
      EXPECT_EQ(recordedUrls(), std::vector<std::string>{address});
      EXPECT_TRUE(g_noticed.empty());
    }
  }
  setNoticeSink(nullptr);
  recordedUrls().clear();
}

// Content files as a bundle folder "/bundle" would hold them.
class BundleFiles final : public FilesBackend {
 public:
  std::optional<std::string> contentFilePath(const java_lang_String__ref& path,
                                             std::string_view suffix) override {
    return "/bundle/" + javaStringToPlatformString(path) + std::string(suffix);
  }
  byte__array__ref openResource(const java_lang_String__ref&, std::string*, std::string*) override {
    return nullptr;
  }
};

// A content link names a page of the bundle by its bare name, which only the files back
// end turns into a file; anything else opens as a web address would, or not at all.
TEST(UrlBackendTest, ContentLinksOpenTheBundlesPagesByTheirBareNames) {
  struct Case {
    std::u16string_view link;
    bool page;
    const char* opened;  // what the back end receives; empty: nothing
  } cases[] = {
      {u"help.html", true, "/bundle/help.html"},
      {u"How_to-play2.html", true, "/bundle/How_to-play2.html"},
      {u"https://a.test/help.html", false, "https://a.test/help.html"},
      {u".html", false, ""},
      {u"../help.html", false, ""},
      {u"pages/help.html", false, ""},
      {u"/etc/help.html", false, ""},
      {u"file:help.html", false, ""},
      {u"help.htm", false, ""},
      {u"help.html ", false, ""},
      {u"h\u00e9lp.html", false, ""},
  };
  BundleFiles files;
  ovix_test::ScopedBackend<FilesBackend, &setFilesBackend> scoped(&files);
  for (const Case& c : cases) {
    const std::string link = javaStringToPlatformString(jstr(c.link));
    SCOPED_TRACE(link);
    EXPECT_EQ(isBundlePage(jstr(c.link)), c.page);
    recordedUrls().clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(nativeOpenContentLink(jstr(c.link)), *c.opened != 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(recordedUrls(), *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
  }
  EXPECT_FALSE(isBundlePage(nullptr));
  EXPECT_FALSE(isBundlePage(jstr(std::u16string(60, u'a') + u".html"))) << "too long";
  recordedUrls().clear();
}

// Without files to find it in (or a back end that cannot open it), a page is told as
// not opened, by its name.
TEST(UrlBackendTest, APageThatCannotBeHadIsNoticedAsNotOpened) {
  setNoticeSink(&recordNotice);
  BundleFiles files;
  for (const bool haveFiles : {false, true}) {
    SCOPED_TRACE(haveFiles ? "a back end that fails" : "no files");
    ovix_test::ScopedBackend<FilesBackend, &setFilesBackend> scoped(haveFiles ? &files : nullptr);
    nullUrlBackend().fails = haveFiles;
    g_noticed.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nativeOpenContentLink(jstr(u"help.html")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[platform] link not opened: help.html\n");
    ASSERT_EQ(g_noticed.size(), 1u);
    EXPECT_NE(g_noticed[0].find("help.html"), std::string::npos);
  }
  nullUrlBackend().fails = false;
  setNoticeSink(nullptr);
  recordedUrls().clear();
}

}  // namespace
