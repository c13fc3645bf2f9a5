// Opening a web address in the system's browser, and the seam beneath it. Addresses come
// from game data and from replies nobody signed, so only web addresses are opened: any
// other scheme would go to whatever program the system hands it to. The platform installs
// its back end at start-up; the null back end, which a headless run keeps, records each
// address instead of opening it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "runtime/Forward.h"

class UrlBackend {
 public:
  virtual ~UrlBackend() = default;
  // Hands a web address (UTF-8, checked by isWebAddress) to the system's browser; false
  // when the system has nothing to open it with or refused it (the back end logs why).
  // A refusal known only later is the back end's to report (reportLinkNotOpened).
  virtual bool open(const std::string& address) = 0;
};

class NullUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& address) override {
    opened.push_back(address);
    return !fails;
  }
  std::vector<std::string> opened;
  // A test's stand-in for a machine without a browser: every address is refused.
  bool fails = false;
};

// The back end in use.
UrlBackend& urlBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
UrlBackend* setUrlBackend(UrlBackend* backend);
// What the null back end recorded, oldest first; a test may clear it.
std::vector<std::string>& recordedUrls();
// The null back end itself, for a test to make it refuse.
NullUrlBackend& nullUrlBackend();


// True for an http or https address ("http://" or "https://" in either case, then
// something) that holds no control character.
bool isWebAddress(const java_lang_String__ref& address);
// Opens a web address; refuses anything else with a log line. False, with a log line and
// a notice to the player that gives the address, when it was refused or the system could
// not open it.
bool nativeOpenUrl(const java_lang_String__ref& address);
// The log line and the player's notice for a web address the system could not open;
// for a back end that learns so later, on the main thread.
void reportLinkNotOpened(const std::string& address);
