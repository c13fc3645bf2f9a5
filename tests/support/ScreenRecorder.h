// Test doubles for driving screens: screens and a display that log their handler calls
// into one shared list, and drawing operations that log the fade's fills and the
// projection, so that a test can compare the whole order of events of several frames.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/Displayable.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ScreenTransition.h"

namespace ovix_test {

using CallLog = std::vector<std::string>;

// Logs "name.handler" for every screen handler and "name.pointer x,y" for pointer
// events. Holds its log by pointer, so it outlives nothing.
OVIX_REF(RecordingScreen, ovix_Displayable);
struct RecordingScreen : ovix_Displayable {
  using ref = RecordingScreen__ref;
  RecordingScreen(std::string n, CallLog* l) : name(std::move(n)), log(l) {}

  void add(const std::string& what) { log->push_back(name + "." + what); }
  void addAt(const std::string& what, jint x, jint y) {
    add(what + " " + std::to_string(x) + "," + std::to_string(y));
  }

  void activate() override { add("activate"); }
  void showNotify() override { add("show"); }
  void hideNotify() override { add("hide"); }
  void deactivate() override { add("deactivate"); }
  void transitionDone() override { add("transitionDone"); }
  void update() override { add("update"); }
  void paint() override { add("paint"); }
  void resize(jint w, jint h) override { addAt("resize", w, h); }
  jint mapKey(jint keyIndex) override { return keyIndex + keyOffset; }
  void keyPressed(jint code) override { add("keyPressed " + std::to_string(code)); }
  void keyReleased(jint code) override {
    add("keyReleased " + std::to_string(code));
    ovix_Displayable::keyReleased(code);
  }
  jint handleTouches(jint oldMask, jint newMask, const int__array__ref&,
                     const int__array__ref&) override {
    if (logTouches) add("touches " + std::to_string(oldMask) + "," + std::to_string(newMask));
    return touchResult;
  }
  void pointerPressed(jint x, jint y) override { addAt("pressed", x, y); }
  void pointerReleased(jint x, jint y) override { addAt("released", x, y); }
  void pointerDragged(jint x, jint y) override { addAt("dragged", x, y); }

  std::string name;
  CallLog* log;
  jint keyOffset = 0;    // mapKey adds this to the key index
  jint touchResult = 0;  // what handleTouches answers
  bool logTouches = false;
};

// An application with a factory that logs the type ids it is asked for.
OVIX_REF(RecordingDisplay, ovix_Display);
struct RecordingDisplay : ovix_Display {
  using ref = RecordingDisplay__ref;
  explicit RecordingDisplay(CallLog* l) : log(l) {}

  ovix_Loadable__ref createObject(jint typeId) override {
    log->push_back("create " + std::to_string(typeId));
    return make<ovix_Loadable>();
  }
  void clickFeedback() override { log->push_back("click"); }
  void setupScreen() override {
    log->push_back("setupScreen");
    ovix_Display::setupScreen();
  }

  CallLog* log;
};

// Logs the fade's fills as "fill alpha" (checking that they cover the virtual screen
// in black) and keeps the last projection. Installed for its lifetime.
struct RecordingGraphics : ovix_DisplayGraphics {
  explicit RecordingGraphics(CallLog* l) : log(l) { install(this); }
  ~RecordingGraphics() override { install(nullptr); }

  void fillRect(jint colour, float x, float y, float width, float height) override {
    const bool black = (colour & 0x00FFFFFF) == 0;
    const bool whole = x == 0 && y == 0 &&
                       width == static_cast<float>(ovix_Display::virtualWidth) &&
                       height == static_cast<float>(ovix_Display::virtualHeight);
    log->push_back("fill " + std::to_string(static_cast<uint32_t>(colour) >> 24) +
                   (black && whole ? "" : " (not a black overlay of the screen)"));
  }
  void setOrthoProjection(float l, float r, float b, float t, float n, float f) override {
    ortho = {l, r, b, t, n, f};
  }

  CallLog* log;
  std::vector<float> ortho;
};

// Resets the display's statics, installs the recording graphics and a started display,
// and restores the object factory's creator afterwards.
struct DisplayFixture {
  DisplayFixture() : graphics(&log) {
    previousCreator = ovix_ObjectFactory::setCreator(nullptr);
    ovix_Display::instance = nullptr;
    ovix_Display::virtualWidth = ovix_Display::virtualHeight = 0;
    ovix_Display::touchScaleX = ovix_Display::touchScaleY = 0;
    ovix_Display::pixelsPerInch = 0;
    ovix_Display::frameCount = 0;
    ovix_Display::gameTime = 100000;
    ovix_Display::frameStep = ovix_Display::kFrameStep;
    ovix_Displayable::pressedKeys = 0;
    display = make<RecordingDisplay>(&log);
    display->start();
    ovix_Display::screenWidth = 1920;
    ovix_Display::screenHeight = 1080;
    ovix_Display::setVirtualSize(960, 540);
  }
  ~DisplayFixture() {
    ovix_Display::instance = nullptr;
    ovix_ObjectFactory::setCreator(previousCreator);
  }

  RecordingScreen__ref screen(const std::string& name) { return make<RecordingScreen>(name, &log); }
  // Makes a screen current the way the application shows its first screen.
  void showFirst(const RecordingScreen__ref& s) {
    s->setActive(true);
    s->setPaused(false);
    display->setCurrentRaw(s);
  }
  // One frame of the platform's loop after its touch dispatch.
  void frame() {
    display->updateCurrent();
    display->paintCurrent();
    display->tick();
  }
  // The log so far, emptied.
  CallLog take() {
    CallLog out;
    out.swap(log);
    return out;
  }

  CallLog log;
  RecordingGraphics graphics;
  RecordingDisplay__ref display;
  ovix_ObjectFactory::Creator previousCreator = nullptr;
};

}  // namespace ovix_test
