/*
 * Logs theme activations with the current screen's name and counts TestScreen destructions in
 * g_screensDestroyed. ScopedTheme clears the theme instance on exit.
 */
#include "tests/support/TestTheme.h"

namespace ovix_test {

int g_screensDestroyed = 0;

void RecordingTheme::onScreenActivated() {
  ovix_UIScreen__ref screen = getCurrentScreen();
  std::string who = "none";
  if (screen) {
    // A current screen that is not a TestScreen is logged as "screen", and no screen as "none".
    auto* named = dynamic_cast<TestScreen*>(screen.get());
    who = named ? named->name : "screen";
  }
  log->push_back("theme.activated " + who);
}

TestScreen::~TestScreen() { ++g_screensDestroyed; }

void TestScreen::buildUI() {
  log->push_back(name + ".buildUI");
  // With buildsNothing set, the base build is skipped, so no widget tree is made.
  if (!buildsNothing) ovix_UIScreen::buildUI();
}

void TestScreen::buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref& c) {
  log->push_back(name + ".buildContent");
  if (content) content(*this, c);
}

void TestScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  if (footer) footer(*this, parent);
}

void TestScreen::onButton(jint id, const java_lang_Object__ref& arg) {
  log->push_back(name + ".button " + std::to_string(id) + (arg ? " arg" : ""));
}

ScopedTheme::ScopedTheme(CallLog* log) : theme(make<RecordingTheme>(log)) {}

ScopedTheme::~ScopedTheme() {
  ovix_UITheme::instance = nullptr;
}

}  // namespace ovix_test
