// The online screens' fixture: the stand-in web service on loopback behind the real
// HTTP back end, a fresh online service pointed at it, reachability the test sets, the
// toolkit's test display and theme with fixed-advance fonts, and frames that move HTTP
// on and then run the display's frame, the HTTP time-outs the product's own. Every wait
// is bounded in frames and by a guard against a hang.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace ovix_test {

// The text of a string, "<null>" for none.
std::string textOf(const java_lang_String__ref& s);

class OnlineScreenTest : public ::testing::Test {
 public:
  // The wall clock of every online screen test.
  static constexpr jlong kNow = 1'750'000'000'000;

 protected:

  OnlineScreenTest();
  ~OnlineScreenTest() override;
  void SetUp() override;

  // Whether the network counts as reachable from now on.
  void setReachable(bool reachable);
  // A new online service, as a new run makes it; none: the application made none.
  void freshService();
  void noService();
  // One frame: HTTP moved on, then the display's frame (posted tasks, update, paint).
  void frame();
  // Frames until done() holds (each waits 2 ms for the stand-in's threads); false after
  // 60,000 frames or the guard against a hang.
  bool runUntil(const std::function<bool()>& done);
  // Frames until no request is under way and the stand-in has seen `requests` requests.
  bool settle(size_t requests);
  // The last popup's text, empty when no popup is shown.
  std::string popupText(const ovix_UIScreen__ref& screen) const;
  bool popupBusy(const ovix_UIScreen__ref& screen) const;
  // Leaves the current screen (hidden, then inactive) and shows this one, as a switch
  // does once its fade is over.
  void switchTo(const ovix_Displayable__ref& screen);
  // The requests the stand-in saw from the `from`-th on, as "METHOD /path".
  std::vector<std::string> paths(size_t from = 0) const;

  ScopedCurlHttp http;
  WebServiceStandIn standIn;
  ServiceSettings savedSettings;
  TestDisplay display;
  ScopedTheme theme{&display.log()};
  ovix_OnlineService__ref service;
  TestScreen__ref opener;
};

}  // namespace ovix_test
