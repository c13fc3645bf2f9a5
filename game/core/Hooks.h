// The one way the game core reaches the front-end and the online service, which it never
// includes: a table of entry points that the front-end fills at start and tests fill
// with fakes. Every slot may stay empty; an empty slot takes the default beside it, so
// the core boots and saves before the front-end exists. Later parts add their slots here.
// Main thread only.
#pragma once

#include "engine/core/Forward.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/Forward.h"

struct game_Hooks {
  // --- Boot ---------------------------------------------------------------------
  // At the application's start: makes the menu theme, which makes itself the toolkit's
  // theme. Default: the toolkit's base theme showing the demo's two splash pictures.
  ovix_UITheme__ref (*createTheme)() = nullptr;
  // Loading step 4, after the game data: the theme's fonts and metrics. Default: the
  // base theme's fonts from the game data's font-set table.
  void (*initTheme)() = nullptr;
  // The main screen, shown after the splash or the first-start answer. Default: a
  // placeholder screen that starts the menu music as the main screen does.
  ovix_Displayable__ref (*createMainScreen)() = nullptr;

  // --- Record 0's blocks, behind the option bytes ---------------------------------
  // The campaign progress. Default: writes nothing; loading (reader or null, record
  // version) starts a new game; newGame resets to one.
  void (*saveProgress)(const ovix_DataBuffer__ref& writer) = nullptr;
  void (*loadProgress)(const ovix_DataBuffer__ref& reader, jint version) = nullptr;
  void (*newGame)() = nullptr;
  // The versus profile. Default: writes nothing; reading (reader or null, record version)
  // gives the default profile; clearProfile resets to it.
  void (*writeProfile)(const ovix_DataBuffer__ref& writer) = nullptr;
  void (*readProfile)(const ovix_DataBuffer__ref& reader, jint version) = nullptr;
  void (*clearProfile)() = nullptr;

  // --- Record 4: the online service -------------------------------------------------
  // Makes the service with the application's identifier text; load hands it record 4's
  // reader (or null), save has it write the record. Default: no service, and record 4
  // is neither read nor written.
  void (*createOnlineService)(const java_lang_String__ref& appId) = nullptr;
  void (*loadOnline)(const ovix_DataBuffer__ref& reader) = nullptr;
  void (*saveOnline)(const ovix_DataBuffer__ref& writer) = nullptr;

  // --- Battles ---------------------------------------------------------------------
  // A campaign battle ended (winner side, forfeited, side 0's selected item): the level
  // map takes the result and is the answer, the screen made current. Default: no
  // result, and the placeholder first screen.
  ovix_Displayable__ref (*campaignFinished)(jint winner, bool forfeited, jint selectedItem) =
      nullptr;
  // A versus battle ended (winner side, forfeited, the local player left, the link was
  // lost): the versus screen takes the result and is the answer. Default as above.
  ovix_Displayable__ref (*versusFinished)(jint winner, bool forfeited, bool left,
                                         bool linkLost) = nullptr;
  // The screen quick and tutorial battles return to. Default: the placeholder first
  // screen.
  ovix_Displayable__ref (*playMenuScreen)() = nullptr;
  // Fills the fonts of the battle's floating texts and of its notice line. Default:
  // fonts 0 and 1 of the font table.
  void (*battleFonts)(ovix_Font__ref& floating, ovix_Font__ref& notice) = nullptr;
  // The room the battle's lower rows keep above the screen's bottom edge. Default: 10 on
  // screens with a safe area, else 0.
  jint (*bottomInset)() = nullptr;
  // The settings screen the battle menu shows as its child. Default: a placeholder
  // screen whose back returns to the menu.
  ovix_Displayable__ref (*createSettingsScreen)() = nullptr;
  // The leader looks the campaign and the versus progress have unlocked, which quick
  // battles give both sides. Default: 0, none.
  jint (*campaignUnlockMask)() = nullptr;
  jint (*versusUnlockMask)() = nullptr;

  // The table in use.
  static game_Hooks installed;
  // Empties every slot, so that the defaults answer.
  static void clear() { installed = game_Hooks{}; }

  // What the core calls: the installed slot, else its default.
  static ovix_UITheme__ref callCreateTheme();
  static void callInitTheme();
  static ovix_Displayable__ref callCreateMainScreen();
  static void callSaveProgress(const ovix_DataBuffer__ref& writer);
  static void callLoadProgress(const ovix_DataBuffer__ref& reader, jint version);
  static void callNewGame();
  static void callWriteProfile(const ovix_DataBuffer__ref& writer);
  static void callReadProfile(const ovix_DataBuffer__ref& reader, jint version);
  static void callClearProfile();
  static void callCreateOnlineService(const java_lang_String__ref& appId);
  // Record 4 is read only when there is a loader, written only when there is a writer.
  static bool hasOnlineLoad() { return installed.loadOnline != nullptr; }
  static bool hasOnlineSave() { return installed.saveOnline != nullptr; }
  static void callLoadOnline(const ovix_DataBuffer__ref& reader);
  static void callSaveOnline(const ovix_DataBuffer__ref& writer);

  static ovix_Displayable__ref callCampaignFinished(jint winner, bool forfeited,
                                                    jint selectedItem);
  static ovix_Displayable__ref callVersusFinished(jint winner, bool forfeited, bool left,
                                                  bool linkLost);
  static ovix_Displayable__ref callPlayMenuScreen();
  static void callBattleFonts(ovix_Font__ref& floating, ovix_Font__ref& notice);
  static jint callBottomInset();
  static ovix_Displayable__ref callCreateSettingsScreen();
  static jint callCampaignUnlockMask();
  static jint callVersusUnlockMask();

  // The defaults of the boot slots, for a front-end that builds on them.
  static ovix_UITheme__ref defaultTheme();
  static void defaultInitTheme();
  static ovix_Displayable__ref defaultMainScreen();
};
