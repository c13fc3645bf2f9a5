// The menu from which the player chooses what to play: the screen the game data holds at
// entry 93, versus, a quick battle against the computer and multiplayer, in that order,
// with the skin's back button. One instance for the whole run; the main menu makes itself
// its parent and also starts quick battles through it. Main thread only.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_PlayMenuScreen : ovix_UIScreen {
  OVIX_CLASS(game_PlayMenuScreen, ovix_UIScreen)

  // Action ids: the back button and the entries.
  static constexpr jint kBack = 1;
  static constexpr jint kQuickBattle = 2;
  static constexpr jint kDataScreen = 3;
  static constexpr jint kMultiplayer = 4;
  static constexpr jint kVersus = 5;
  // The game data's entry of the screen behind kDataScreen.
  static constexpr jint kDataScreenEntry = 93;

  // Makes the instance.
  static void clinit();

  // Becomes the instance, replacing an older one.
  game_PlayMenuScreen();

  // Any event of its widgets: the next menu click, then the source's action.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // Keeps the container and fills it with the entries.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The skin's back button.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  // The four entries anew, then the item list.
  void rebuildEntries();
  // A mode-3 battle against the computer, whose parent is this menu, made current.
  // Without a battle screen, or when the battle refuses to start, a log line and false:
  // nothing else changes.
  bool startBattle();
  // The entry's screen: the data screen made current over this menu; the others shown
  // as children. An entry whose screen is not there yet shows the pending screen with
  // its caption.
  void openEntry(jint id);

  ovix_Container__ref entryList;

  static StaticRef<game_PlayMenuScreen__ref> instance;
};
