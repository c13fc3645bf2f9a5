#include "platform/linux/PointerApp.h"

#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/text/EngineText.h"
#include "platform/linux/natives/GLNatives.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "engine/core/Strings.h"

void ovix_PointerScreen::paint() {
  ovix_GL::setScissorEnabled(false);
  ovix_GL::clear(kBackground);
  // Virtual pixels are render pixels here (see setupScreen); GL counts rows upwards.
  const jint h = ovix_Display::screenHeight;
  ovix_GL::setScissorEnabled(true);
  nativeGlScissor(x - kHalfSize, h - y - kHalfSize, 2 * kHalfSize, 2 * kHalfSize);
  ovix_GL::clear(down ? kPressedRectangle : kRectangle);
  ovix_GL::setScissorEnabled(false);
}

void ovix_PointerScreen::pointerPressed(jint px, jint py) {
  down = true;
  x = px;
  y = py;
  ++presses;
}

void ovix_PointerScreen::pointerReleased(jint px, jint py) {
  down = false;
  x = px;
  y = py;
  ++releases;
}

void ovix_PointerScreen::pointerDragged(jint px, jint py) {
  x = px;
  y = py;
  ++drags;
}

void ovix_PointerApp::start() {
  ovix_Display::start();
  setupScreen();
  screen = make<ovix_PointerScreen>();
  // Until the pointer comes, the rectangle waits in the middle.
  screen->x = virtualWidth / 2;
  screen->y = virtualHeight / 2;
  setCurrentRaw(screen);
  screen->setPaused(false);
}

void ovix_PointerApp::pause() {
  ++pauses;
  ovix_Display::pause();
}

void ovix_PointerApp::resume() {
  ++resumes;
  ovix_Display::resume();
}

ovix_Loadable__ref ovix_PointerApp::createObject(jint typeId) {
  // Until the game's own factory exists, the bundle's fonts and font sets are all there is.
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) {
    throwNew<java_lang_IllegalArgumentException>(
        strings::unknownTypeId->concat(java_lang_String::valueOfInt(typeId)));
  }
  return object;
}

void ovix_PointerApp::setupScreen() { setVirtualSize(screenWidth, screenHeight); }
