// The display of the toolkit's tests: the screen recorder's started display at a
// virtual 960 x 540, a game clock the test sets, click feedback, screen set-up calls
// and every screen switch recorded in the shared log, and frames run in the platform's
// order (posted tasks, the pointer event, update, paint, tick). Also a screen that
// hands its input, update and paint to a widget root.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/WidgetRoot.h"
#include "tests/support/ScreenRecorder.h"

namespace ovix_test {

// A display whose screen set-up keeps the virtual 960 x 540, and whose loading hooks
// log ("loadStep", "onLoaded", "createFirstScreen") and run what the test sets.
OVIX_REF(TestApplication, RecordingDisplay);
struct TestApplication : RecordingDisplay {
  using ref = TestApplication__ref;
  using RecordingDisplay::RecordingDisplay;
  void setupScreen() override;
  bool loadStep() override;
  bool onLoaded() override;
  void createFirstScreen() override;
  // The setting bits live in `settings`; a change logs "setSetting <mask>,<0|1>".
  bool getSetting(jint mask) override { return (settings & mask) != 0; }
  void setSetting(jint mask, bool on) override;

  // The next loading step's answer; none: loaded.
  std::function<bool()> loading;
  std::function<void()> firstScreen;
  jint settings = 0;
};

class TestDisplay {
 public:
  static constexpr jint kWidth = 960;
  static constexpr jint kHeight = 540;
  static constexpr jint kStartClock = 100000;

  struct Switch {
    ovix_Displayable* target;  // compared only, never used
    bool fade;
  };

  // Statics reset, a started display current with a blank screen, the clock at
  // kStartClock.
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  void setClock(jint ms) { ovix_Display::gameTime = ms; }
  jint clock() const { return ovix_Display::gameTime; }

  // The next frame delivers this pointer event to the current screen (one per frame,
  // as the platform's dispatch does).
  void press(jint x, jint y) { pending_ = Pointer{Pointer::kPress, x, y}; }
  void drag(jint x, jint y) { pending_ = Pointer{Pointer::kDrag, x, y}; }
  void release(jint x, jint y) { pending_ = Pointer{Pointer::kRelease, x, y}; }
  // A press and its release at one point, a frame each.
  void tap(jint x, jint y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
  }

  // One frame in the platform's order.
  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Makes the screen current at once, active and shown, as a first screen.
  void show(const ovix_Displayable__ref& screen);
  // The log so far ("click", "setupScreen", screen handlers), emptied.
  CallLog take() { return fixture_.take(); }

  const ovix_Display__ref& display() const { return display_; }
  TestApplication& application() const { return *static_cast<TestApplication*>(display_.get()); }
  std::vector<Switch> switches;
  CallLog& log() { return fixture_.log; }

 private:
  struct Pointer {
    enum Kind { kPress, kDrag, kRelease } kind;
    jint x, y;
  };
  DisplayFixture fixture_;
  ovix_Display__ref display_;
  std::optional<Pointer> pending_;
};

// A screen holding a widget root: input, update and paint go to the root, and the
// root takes the virtual screen's bounds when the screen is shown through `show`.
OVIX_REF(WidgetScreen, ovix_Displayable);
struct WidgetScreen : ovix_Displayable {
  using ref = WidgetScreen__ref;
  WidgetScreen();

  void update() override { root->update(); }
  void paint() override { root->paint(); }
  void keyPressed(jint key) override { root->keyPressed(key); }
  void keyReleased(jint key) override { root->keyReleased(key); }
  void keyTyped(jint character) override { root->keyTyped(character); }
  void pointerPressed(jint x, jint y) override { root->pointerPressed(x, y); }
  void pointerReleased(jint x, jint y) override { root->pointerReleased(x, y); }
  void pointerDragged(jint x, jint y) override { root->pointerDragged(x, y); }

  ovix_WidgetRoot__ref root;
};

}  // namespace ovix_test
