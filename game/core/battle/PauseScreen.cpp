/*
 * Shows a pause dialog over a battle that keeps running. Answers arrive through fireEvent and go
 * to itemChosen. update and paint run the battle first, so it keeps advancing and stays visible
 * under the dimming.
 */
#include "game/core/battle/PauseScreen.h"

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/battle/BattleScreen.h"

game_PauseScreen::game_PauseScreen() : ovix_DialogScreen(2, ovix_TextTable::getGroup(1)) {}

void game_PauseScreen::fireEvent(jint id, const java_lang_Object__ref&) { itemChosen(id); }

void game_PauseScreen::itemChosen(jint answer) {
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  // With no battle instance, every answer is ignored.
  if (!battle) return;
  if (answer == kNo) {
    // The battle becomes current directly, with no transition screen.
    if (ovix_Display__ref display = ovix_Display::instance) display->setCurrentRaw(battle);
  } else if (answer == kYes) {
    battle->leaveBattle();
  }
}

void game_PauseScreen::update() {
  // The battle is updated every frame while paused, because the peer's battle does not stop.
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->update();
  ovix_DialogScreen::update();
}

void game_PauseScreen::paint() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->paint();
  // Dims the whole virtual screen over the battle's picture and under the dialog.
  ovix_Graphics2D::fillRect(kDim, 0.0f, 0.0f, static_cast<float>(ovix_Display::virtualWidth),
                            static_cast<float>(ovix_Display::virtualHeight));
  if (ovix_WidgetRoot__ref r = root) r->paint();
}
