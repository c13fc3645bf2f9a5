/*
 * Paints one full-screen rectangle in the widget's colour on every paint call.
 */
#include "game/core/scene/ScreenDim.h"

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"

void game_ScreenDim::paint() {
  ovix_Graphics2D::fillRect(colour, 0.0f, 0.0f, static_cast<float>(ovix_Display::virtualWidth),
                            static_cast<float>(ovix_Display::virtualHeight));
}
