#include "game/core/battle/PauseScreen.h"

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "game/core/battle/BattleScreen.h"

void game_PauseScreen::update() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->update();
}

void game_PauseScreen::paint() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->paint();
  ovix_Graphics2D::fillRect(kDim, 0.0f, 0.0f, static_cast<float>(ovix_Display::virtualWidth),
                            static_cast<float>(ovix_Display::virtualHeight));
}

void game_PauseScreen::onBack() {
  if (ovix_Display__ref display = ovix_Display::instance) {
    display->setCurrentRaw(game_BattleScreen::instance.ref());
  }
}

void game_PauseScreen::pointerReleased(jint, jint) { onBack(); }
