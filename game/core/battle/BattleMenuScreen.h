// The battle menu of the modes without a peer, shown as a child of the battle. Until its
// entries are built it is an empty screen: a tap or the back key returns to the battle,
// which restores its saved state when shown.
#pragma once

#include "engine/core/Displayable.h"
#include "engine/ui/Forward.h"
#include "game/core/battle/Forward.h"

struct game_BattleMenuScreen : ovix_Displayable {
  OVIX_CLASS(game_BattleMenuScreen, ovix_Displayable)

  // The leave entry's text and its confirmation (null: none), given before each opening.
  void setDialogs(const java_lang_String__ref& text, const ovix_DialogScreen__ref& dialog);
  // slot 32: back to the battle.
  void pointerReleased(jint x, jint y) override;

  java_lang_String__ref leaveText;
  ovix_DialogScreen__ref confirmation;
};
