// The stand-in for a screen the game does not have yet: a title and the theme's back
// button, which returns to the screen it was shown from (as the back key does). The
// settings entry of the battle menu opens one until the front-end gives its settings
// screen, and the front-end's menus open one for each entry whose screen is still to come.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"

OVIX_REF(game_PendingScreen, ovix_UIScreen);

struct game_PendingScreen : ovix_UIScreen {
  OVIX_CLASS(game_PendingScreen, ovix_UIScreen)

  static constexpr jint kBack = 1;

  explicit game_PendingScreen(const java_lang_String__ref& title) : title(title) {}

  // The title, centred.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The theme's back button.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  // The back button: a click, then the parent screen.
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  java_lang_String__ref title;
};
