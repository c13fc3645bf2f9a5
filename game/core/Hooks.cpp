#include "game/core/Hooks.h"

#include "engine/ui/UITheme.h"
#include "game/core/App.h"
#include "game/core/BootTheme.h"
#include "game/core/PlaceholderScreen.h"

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
