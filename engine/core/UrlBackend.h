// Opening a web address in the system's browser, and the seam beneath it. Addresses come
// from game data and from replies nobody signed, so only web addresses are opened: any
// other scheme would go to whatever program the system hands it to. A web address under
// .invalid names no page at all and is reported as not opened. Links of the game's own
// content may also name a page the bundle ships, which opens in the browser from the
// bundle's folder. The platform installs its back end at start-up; the null back end,
// which a headless run keeps, records each address or page instead of opening it. Main
// thread.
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
  // Hands a page of the bundle (the file the files back end made of its name, see
  // nativeOpenContentLink) to the system's browser as a file address; false when it is
  // no regular file or nothing could open it (the back end logs why).
  virtual bool openFile(const std::string& path) = 0;
};

class NullUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& address) override {
    opened.push_back(address);
    return !fails;
  }
  // Recorded as the path it was given.
  bool openFile(const std::string& path) override {
    opened.push_back(path);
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

// True for the name of a page the bundle ships: letters, digits, '-' and '_' followed by
// ".html", nothing else (no folder, no scheme), so that it can only name a file in the
// bundle's own folder.
bool isBundlePage(const java_lang_String__ref& link);
// Opens a link of the game's own content: the page of the bundle that it names, or else
// as nativeOpenUrl does. False, with a log line and a notice to the player, when the page
// is missing or could not be opened.
bool nativeOpenContentLink(const java_lang_String__ref& link);
