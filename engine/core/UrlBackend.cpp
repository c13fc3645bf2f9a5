/*
 * Screens links before they reach the URL back end in use. A web address must pass the scheme and
 * control-character check and must not have a host under .invalid. A bundle page name must pass
 * its own check and is turned into a file path by the files back end. Every refusal or failure
 * ends in one log line and a notice to the player. The slot falls back to the null back end, which
 * recordedUrls and nullUrlBackend expose to tests.
 */
#include "engine/core/UrlBackend.h"

#include <optional>
#include <string_view>

#include "engine/core/BackendSlot.h"
#include "engine/core/FilesBackend.h"
#include "engine/core/HostNames.h"
#include "engine/core/Notice.h"
#include "engine/core/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

constinit BackendSlot<UrlBackend, NullUrlBackend> g_slot;

// A bundle page's name, suffix included, is at most this long.
constexpr jint kMaxBundlePageName = 64;

// C0 controls, DEL and the C1 range 0x80 to 0x9F all count as control characters.
bool isControl(jchar c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool startsWithIgnoringCase(const java_lang_String__ref& s, const java_lang_String__ref& prefix) {
  // Compares the opening characters of s with the whole prefix, ignoring case.
  return s->regionMatches(true, 0, prefix, 0, prefix->length());
}

// The host of a web address (UTF-8, checked by isWebAddress): what follows the scheme up
// to the path, query or fragment, without a user part or a port.
std::string_view hostOf(std::string_view address) {
  std::string_view rest = address.substr(address.find("//") + 2);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (!rest.starts_with('[')) rest = rest.substr(0, rest.find(':'));
  return rest;
}

void reportNotOpened(const std::string& address, const java_lang_String__ref& notice) {
  nativeLog("link not opened: " + address);
  showNotice(notice->concat(platformStringToJavaString(address.c_str())));
}

}  // namespace

UrlBackend& urlBackend() { return g_slot.get(); }
UrlBackend* setUrlBackend(UrlBackend* backend) { return g_slot.install(backend); }
NullUrlBackend& nullUrlBackend() {
  return static_cast<NullUrlBackend&>(BackendSlot<UrlBackend, NullUrlBackend>::nullBackend());
}
std::vector<std::string>& recordedUrls() { return nullUrlBackend().opened; }


bool isWebAddress(const java_lang_String__ref& address) {
  if (!address) return false;
  jint schemeEnd = 0;
  if (startsWithIgnoringCase(address, strings::webAddressHttp)) {
    schemeEnd = strings::webAddressHttp->length();
  } else if (startsWithIgnoringCase(address, strings::webAddressHttps)) {
    schemeEnd = strings::webAddressHttps->length();
  } else {
    return false;
  }
  // A bare scheme with nothing after it is refused.
  if (address->length() == schemeEnd) return false;
  // A control character anywhere, line breaks included, rejects the whole address.
  for (const jchar c : address->view()) {
    if (isControl(c)) return false;
  }
  return true;
}

void reportLinkNotOpened(const std::string& address) {
  reportNotOpened(address, strings::linkNotOpenedNotice.ref());
}

bool nativeOpenUrl(const java_lang_String__ref& address) {
  if (isWebAddress(address)) {
    const std::string shown = javaStringToPlatformString(address);
    // Such a host never resolves (the game's placeholders are under it): a browser would
    // only show its own error page.
    if (isUnderInvalidDomain(hostOf(shown))) {
      reportNotOpened(shown, strings::linkNowhereNotice.ref());
      return false;
    }
    if (urlBackend().open(shown)) return true;
    reportLinkNotOpened(shown);
    return false;
  }
  // The log shows the address with its control characters blanked, so that it stays one
  // line.
  std::string shown = address ? javaStringToPlatformString(address) : "(null)";
  // Only the log copy is blanked. The notice below appends the address as it was given.
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  nativeLog("not a web address, not opened: " + shown);
  java_lang_String__ref notice = strings::linkNotOpenedNotice.ref();
  // A null address gives the notice with nothing appended.
  showNotice(address ? notice->concat(address) : notice);
  return false;
}

bool isBundlePage(const java_lang_String__ref& link) {
  const java_lang_String__ref& suffix = strings::bundlePageSuffix.ref();
  // Rejects null, a link no longer than the suffix (so the name before it cannot be empty), a link
  // over the length limit, and any link that does not end in the suffix.
  if (!link || link->length() <= suffix->length() || link->length() > kMaxBundlePageName ||
      !link->startsWithAt(suffix, link->length() - suffix->length())) {
    return false;
  }
  // For "help_2.html" the name "help_2" passes. "../x.html" fails at '.', and "a/b.html" fails at
  // '/'.
  const std::u16string_view name = link->view().substr(0, link->length() - suffix->length());
  for (const jchar c : name) {
    const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                         (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    if (!allowed) return false;
  }
  return true;
}

bool nativeOpenContentLink(const java_lang_String__ref& link) {
  if (!isBundlePage(link)) return nativeOpenUrl(link);
  // A name with no file path and a file the back end cannot open both end in the same report as a
  // failed web address.
  const std::optional<std::string> file = filesBackend().contentFilePath(link, "");
  if (file && urlBackend().openFile(*file)) return true;
  reportLinkNotOpened(javaStringToPlatformString(link));
  return false;
}
