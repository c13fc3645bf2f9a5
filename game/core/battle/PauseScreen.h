// The menu of the battles with a peer: a yes/no question over the battle, which keeps
// running behind it, since the peer's battle does. No returns to the battle at once,
// without a transition; yes leaves the battle as a forfeit. Main thread only.
#pragma once

#include "engine/ui/DialogScreen.h"
#include "game/core/battle/Forward.h"

struct game_PauseScreen : ovix_DialogScreen {
  OVIX_CLASS(game_PauseScreen, ovix_DialogScreen)

  static constexpr jint kDim = static_cast<jint>(0xA0000000u);

  // Yes and no, with the lines of text group 1.
  game_PauseScreen();

  // The dialog's answer is acted on here instead of going to listeners.
  void fireEvent(jint id, const java_lang_Object__ref& arg) override;
  // 0 (no or back): the battle is current again at once; 1 (yes): the battle is left;
  // anything else: nothing.
  void itemChosen(jint answer);
  // The battle's frame update, then the dialog's widgets.
  void update() override;
  // The battle, the whole screen dimmed, then the dialog's widgets.
  void paint() override;
};
