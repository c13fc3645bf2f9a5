#include "game/core/battle/BattleMenuScreen.h"

#include "engine/ui/DialogScreen.h"
#include "runtime/String.h"

void game_BattleMenuScreen::setDialogs(const java_lang_String__ref& text,
                                       const ovix_DialogScreen__ref& dialog) {
  leaveText = text;
  confirmation = dialog;
}

void game_BattleMenuScreen::pointerReleased(jint, jint) { onBack(); }
