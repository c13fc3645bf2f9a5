// A theme and a UI screen for the toolkit's screen tests. The theme logs its hooks into
// the test display's log ("theme.activated <screen>", "theme.updated", "theme.background",
// "theme.resized w,h", "theme.itemList"); the screen logs its build steps and buttons
// ("<name>.buildContent", "<name>.button id") and can be told to build no tree.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"
#include "tests/support/ScreenRecorder.h"

namespace ovix_test {

OVIX_REF(RecordingTheme, ovix_UITheme);
struct RecordingTheme : ovix_UITheme {
  using ref = RecordingTheme__ref;
  explicit RecordingTheme(CallLog* l) : log(l) {}

  void onScreenActivated() override;
  void onScreenUpdated() override { log->push_back("theme.updated"); }
  void paintBackground() override { log->push_back("theme.background"); }
  void onItemListSet(const ovix_Container__ref&) override { log->push_back("theme.itemList"); }
  void onScreenResized(jint w, jint h) override {
    log->push_back("theme.resized " + std::to_string(w) + "," + std::to_string(h));
  }

  CallLog* log;
};

OVIX_REF(TestScreen, ovix_UIScreen);
struct TestScreen : ovix_UIScreen {
  using ref = TestScreen__ref;
  TestScreen(std::string n, CallLog* l) : name(std::move(n)), log(l) {}
  ~TestScreen() override;

  void buildUI() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  std::string name;
  CallLog* log;
  bool buildsNothing = false;
  // Run inside buildContent and buildFooter, to fill the tree.
  std::function<void(TestScreen&, const ovix_Container__ref&)> content;
  std::function<void(TestScreen&, const ovix_Container__ref&)> footer;
};

// Every TestScreen destructor counts here.
extern int g_screensDestroyed;

// Installs a recording theme for its lifetime; the base theme comes back afterwards.
struct ScopedTheme {
  explicit ScopedTheme(CallLog* log);
  ~ScopedTheme();
  RecordingTheme__ref theme;
};

}  // namespace ovix_test
