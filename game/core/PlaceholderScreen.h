// The first screen until the front-end gives the game its main menu: the game's title on
// the boot theme's background. Later parts give it entries.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"

OVIX_REF(game_PlaceholderScreen, ovix_UIScreen);

struct game_PlaceholderScreen : ovix_UIScreen {
  OVIX_CLASS(game_PlaceholderScreen, ovix_UIScreen)

  // The title, centred.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
};
