// The menu of network battles, drawn over the battle that keeps running behind it. Until
// its dialog is built a tap or the back key returns to the battle at once, without a
// transition.
#pragma once

#include "engine/core/Displayable.h"
#include "game/core/battle/Forward.h"

struct game_PauseScreen : ovix_Displayable {
  OVIX_CLASS(game_PauseScreen, ovix_Displayable)

  static constexpr jint kDim = static_cast<jint>(0xA0000000u);

  // slot 21: the battle's frame update.
  void update() override;
  // slot 22: the battle, dimmed.
  void paint() override;
  // slot 25: the battle becomes current at once.
  void onBack() override;
  // slot 32: the same.
  void pointerReleased(jint x, jint y) override;
};
