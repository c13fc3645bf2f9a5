/*
 * Draws the pointer screen with GL clears alone: the whole frame in the background colour, then a
 * scissored square in the rectangle colour. The pointer callbacks only store the position and
 * count events, which paint reads on the next frame. The application sets the virtual size before
 * it creates the screen, since the screen's first position is taken from it.
 */
#include "platform/linux/PointerApp.h"

#include "engine/core/Loadable.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLNatives.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "game/core/GameObjects.h"

void ovix_PointerScreen::paint() {
  ovix_GL::setScissorEnabled(false);
  ovix_GL::clear(kBackground);
  // Virtual pixels are render pixels here (see setupScreen); GL counts rows upwards.
  const jint h = ovix_Display::screenHeight;
  ovix_GL::setScissorEnabled(true);
  // Row flip: with h 576 and y 100 the square's bottom edge is row 452, and it spans 48 pixels
  // each way.
  nativeGlScissor(x - kHalfSize, h - y - kHalfSize, 2 * kHalfSize, 2 * kHalfSize);
  ovix_GL::clear(down ? kPressedRectangle : kRectangle);
  // Left off so that later clears in the frame cover the whole target.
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

bool ovix_PointerApp::loadsContent = false;

void ovix_PointerApp::loadContent() {
  // Sprite sheets come first, then fonts, the atlas, the quads built from the atlas and the
  // animations, with the game data last.
  ovix_SpriteSheet::loadAll();
  ovix_Font::loadFonts(true);
  ovix_Image::loadAtlas(true);
  ovix_SpriteQuad::buildFromImageAtlas();
  ovix_Animation::load(true);
  ovix_Loadable::loadObjects(strings::gameDataResourceName);
}

void ovix_PointerApp::start() {
  ovix_Display::start();
  setupScreen();
  if (loadsContent) loadContent();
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

ovix_Loadable__ref ovix_PointerApp::createObject(jint typeId) { return createGameObject(typeId); }

void ovix_PointerApp::setupScreen() { setVirtualSize(screenWidth, screenHeight); }
