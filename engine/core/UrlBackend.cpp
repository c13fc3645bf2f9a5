#include "engine/core/UrlBackend.h"

#include "engine/core/BackendSlot.h"
#include "engine/core/Notice.h"
#include "engine/core/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

constinit BackendSlot<UrlBackend, NullUrlBackend> g_slot;

bool isControl(jchar c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool startsWithIgnoringCase(const java_lang_String__ref& s, const java_lang_String__ref& prefix) {
  return s->regionMatches(true, 0, prefix, 0, prefix->length());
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
  if (address->length() == schemeEnd) return false;
  for (const jchar c : address->view()) {
    if (isControl(c)) return false;
  }
  return true;
}

void reportLinkNotOpened(const std::string& address) {
  nativeLog("link not opened: " + address);
  showNotice(strings::linkNotOpenedNotice.ref()->concat(platformStringToJavaString(address.c_str())));
}

bool nativeOpenUrl(const java_lang_String__ref& address) {
  if (isWebAddress(address)) {
    const std::string shown = javaStringToPlatformString(address);
    if (urlBackend().open(shown)) return true;
    reportLinkNotOpened(shown);
    return false;
  }
  // The log shows the address with its control characters blanked, so that it stays one
  // line.
  std::string shown = address ? javaStringToPlatformString(address) : "(null)";
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  nativeLog("not a web address, not opened: " + shown);
  java_lang_String__ref notice = strings::linkNotOpenedNotice.ref();
  showNotice(address ? notice->concat(address) : notice);
  return false;
}
