// The multiplayer menu: a custom battle on this device, and custom battles against a
// player found online or on the local network, each of the latter only when the
// platform offers that kind of session. One instance for the whole run, shown by the
// play menu; it makes the two network set-up screens, bound to their sessions, when it
// first builds its entries, and keeps them for the run. Main thread only.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_OnlineMenuScreen : ovix_UIScreen {
  OVIX_CLASS(game_OnlineMenuScreen, ovix_UIScreen)

  // Action ids: the back button and the entries.
  static constexpr jint kBack = 1;
  static constexpr jint kCustomBattle = 2;
  static constexpr jint kOnlineBattle = 3;
  static constexpr jint kLocalBattle = 4;

  // Makes the instance.
  static void clinit();

  // Becomes the instance, replacing an older one.
  game_OnlineMenuScreen();

  // Every event clicks, then the source's entry opens (or back leaves).
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The entries, each network one only when its session exists, then the item list.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The skin's back button.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  game_NetBattleScreen__ref lanScreen;
  game_NetBattleScreen__ref onlineScreen;

  static StaticRef<game_OnlineMenuScreen__ref> instance;
};
