/*
 * Connects a TestApplication to the screen recorder's fixture and runs frames in the platform's
 * order. The constructor replaces the fixture's started display with a TestApplication, sets the
 * screen, virtual size, clock and widget origin statics, and hooks recordSwitch in through
 * g_active so that each display switch lands in switches. The destructor unhooks it and then
 * drains posted tasks. frame drains posted tasks, hands at most one pending pointer event to the
 * current screen, then updates, paints and ticks the display.
 */
#include "tests/support/TestDisplay.h"

#include "engine/core/System.h"
#include "engine/ui/Widget.h"

namespace ovix_test {

namespace {
// The one TestDisplay that receives switches; it is null outside a TestDisplay's lifetime, and
// recordSwitch then drops the switch.
TestDisplay* g_active = nullptr;

void recordSwitch(const ovix_Displayable__ref& target, bool fade) {
  if (g_active) g_active->switches.push_back({target.get(), fade});
}
}  // namespace

void TestApplication::setupScreen() {
  log->push_back("setupScreen");
  ovix_Display::setVirtualSize(TestDisplay::kWidth, TestDisplay::kHeight);
}

bool TestApplication::loadStep() {
  log->push_back("loadStep");
  // Without a loading function, every step reports loading as done.
  return loading ? loading() : true;
}

bool TestApplication::onLoaded() {
  log->push_back("onLoaded");
  return false;
}

void TestApplication::createFirstScreen() {
  log->push_back("createFirstScreen");
  if (firstScreen) firstScreen();
}

void TestApplication::setSetting(jint mask, bool on) {
  log->push_back("setSetting " + std::to_string(mask) + "," + (on ? "1" : "0"));
  // For example, settings 5 with mask 4 turned off gives 1, and turned on again gives 5.
  settings = on ? (settings | mask) : (settings & ~mask);
}

TestDisplay::TestDisplay() {
  // The fixture made and started a plain recording display; this one replaces it.
  display_ = make<TestApplication>(&fixture_.log);
  display_->start();
  // The fixture's frame and log now work on this same display.
  fixture_.display = ref_cast<RecordingDisplay__ref>(display_);
  ovix_Display::screenWidth = 1920;
  ovix_Display::screenHeight = 1080;
  ovix_Display::setVirtualSize(kWidth, kHeight);
  ovix_Display::gameTime = kStartClock;
  ovix_Widget::originX = 0;
  ovix_Widget::originY = 0;
  g_active = this;
  ovix_Display::switchObserver = &recordSwitch;
}

TestDisplay::~TestDisplay() {
  ovix_Display::switchObserver = nullptr;
  g_active = nullptr;
  // Tasks left in the queue hold widgets and screens of this test.
  ovix_System::runPosted();
}

void TestDisplay::frame() {
  ovix_System::runPosted();
  if (pending_) {
    // The event is copied and cleared before dispatch, so a handler that queues another pointer
    // event sets it for the next frame instead of having it erased.
    Pointer p = *pending_;
    pending_.reset();
    ovix_Displayable__ref screen = display_->current;
    // With no current screen, the event is dropped.
    if (screen) {
      switch (p.kind) {
        case Pointer::kPress:
          screen->pointerPressed(p.x, p.y);
          break;
        case Pointer::kDrag:
          screen->pointerDragged(p.x, p.y);
          break;
        case Pointer::kRelease:
          screen->pointerReleased(p.x, p.y);
          break;
      }
    }
  }
  display_->updateCurrent();
  display_->paintCurrent();
  display_->tick();
}

void TestDisplay::show(const ovix_Displayable__ref& screen) {
  screen->setActive(true);
  screen->setPaused(false);
  display_->setCurrentRaw(screen);
}

WidgetScreen::WidgetScreen() : root(make<ovix_WidgetRoot>()) {
  root->setBounds(0, 0, TestDisplay::kWidth, TestDisplay::kHeight);
}

}  // namespace ovix_test
