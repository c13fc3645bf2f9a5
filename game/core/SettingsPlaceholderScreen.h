// The settings screen until the front-end gives the game its own: a title and one entry
// that, like the back key, returns to the screen it was shown from.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"

OVIX_REF(game_SettingsPlaceholderScreen, ovix_UIScreen);

struct game_SettingsPlaceholderScreen : ovix_UIScreen {
  OVIX_CLASS(game_SettingsPlaceholderScreen, ovix_UIScreen)

  static constexpr jint kBack = 1;

  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  // The back entry: back to the parent screen.
  void onButton(jint id, const java_lang_Object__ref& arg) override;
};
