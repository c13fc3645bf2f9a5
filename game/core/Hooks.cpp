#include "game/core/Hooks.h"

#include "engine/text/Font.h"
#include "engine/ui/UITheme.h"
#include "game/core/App.h"
#include "game/core/BootTheme.h"
#include "game/core/PendingScreen.h"
#include "game/core/PlaceholderScreen.h"
#include "game/core/Strings.h"

constinit game_Hooks game_Hooks::installed{};

// ---- Boot ---------------------------------------------------------------------------

ovix_UITheme__ref game_Hooks::defaultTheme() { return make<game_BootTheme>(); }

void game_Hooks::defaultInitTheme() { game_BootTheme::initTheme(); }

ovix_Displayable__ref game_Hooks::defaultMainScreen() {
  ovix_Displayable__ref screen = make<game_PlaceholderScreen>();
  // As the main menu does once it is built: the menu music at the saved volumes.
  if (game_App__ref app = game_App::instance) app->applyVolumes();
  return screen;
}

ovix_UITheme__ref game_Hooks::callCreateTheme() {
  return installed.createTheme ? installed.createTheme() : defaultTheme();
}

void game_Hooks::callInitTheme() {
  if (installed.initTheme) {
    installed.initTheme();
  } else {
    defaultInitTheme();
  }
}

ovix_Displayable__ref game_Hooks::callCreateMainScreen() {
  return installed.createMainScreen ? installed.createMainScreen() : defaultMainScreen();
}

// ---- Record 0's blocks: by default none is written, and loading starts afresh ---------

void game_Hooks::callSaveProgress(const ovix_DataBuffer__ref& writer) {
  if (installed.saveProgress) installed.saveProgress(writer);
}

void game_Hooks::callLoadProgress(const ovix_DataBuffer__ref& reader, jint version) {
  if (installed.loadProgress) installed.loadProgress(reader, version);
}

void game_Hooks::callNewGame() {
  if (installed.newGame) installed.newGame();
}

void game_Hooks::callWriteProfile(const ovix_DataBuffer__ref& writer) {
  if (installed.writeProfile) installed.writeProfile(writer);
}

void game_Hooks::callReadProfile(const ovix_DataBuffer__ref& reader, jint version) {
  if (installed.readProfile) installed.readProfile(reader, version);
}

void game_Hooks::callClearProfile() {
  if (installed.clearProfile) installed.clearProfile();
}

// ---- Record 4 -------------------------------------------------------------------------

void game_Hooks::callCreateOnlineService(const java_lang_String__ref& appId) {
  if (installed.createOnlineService) installed.createOnlineService(appId);
}

void game_Hooks::callLoadOnline(const ovix_DataBuffer__ref& reader) {
  if (installed.loadOnline) installed.loadOnline(reader);
}

void game_Hooks::callSaveOnline(const ovix_DataBuffer__ref& writer) {
  if (installed.saveOnline) installed.saveOnline(writer);
}

// ---- Battles: by default no front-end takes the result; the first screen follows ---------

ovix_Displayable__ref game_Hooks::callCampaignFinished(jint winner, bool forfeited,
                                                       jint selectedItem) {
  if (installed.campaignFinished) return installed.campaignFinished(winner, forfeited, selectedItem);
  return defaultMainScreen();
}

ovix_Displayable__ref game_Hooks::callVersusFinished(jint winner, bool forfeited, bool left,
                                                     bool linkLost) {
  if (installed.versusFinished) return installed.versusFinished(winner, forfeited, left, linkLost);
  return defaultMainScreen();
}

ovix_Displayable__ref game_Hooks::callPlayMenuScreen() {
  return installed.playMenuScreen ? installed.playMenuScreen() : defaultMainScreen();
}

void game_Hooks::callBattleFonts(ovix_Font__ref& floating, ovix_Font__ref& notice) {
  if (installed.battleFonts) {
    installed.battleFonts(floating, notice);
    return;
  }
  floating = ovix_Font::get(0);
  notice = ovix_Font::get(1);
}

jint game_Hooks::callBottomInset() {
  if (installed.bottomInset) return installed.bottomInset();
  return ovix_UITheme::needsSafeArea() ? 10 : 0;
}

ovix_Displayable__ref game_Hooks::callCreateSettingsScreen() {
  if (installed.createSettingsScreen) return installed.createSettingsScreen();
  return make<game_PendingScreen>(ovix_Object::translate(strings::settingsPlaceholderTitle));
}

jint game_Hooks::callCampaignUnlockMask() {
  return installed.campaignUnlockMask ? installed.campaignUnlockMask() : 0;
}

jint game_Hooks::callVersusUnlockMask() {
  return installed.versusUnlockMask ? installed.versusUnlockMask() : 0;
}
