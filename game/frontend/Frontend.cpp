/*
 * Connects the front-end to the game core. It queues the library's class initialisers, installs a
 * factory for the game-data type ids it knows, and fills the installed game_Hooks with functions
 * for the theme, the screens, the fonts, the campaign progress and the versus profile. Each
 * campaign and versus hook reads the screen's static instance at call time and, when it is null,
 * does nothing, reports success, returns 0 or falls back to another screen. The online service
 * hooks are installed last.
 */
#include "game/frontend/Frontend.h"

#include <iterator>

#include "engine/text/Font.h"
#include "game/core/GameObjects.h"
#include "game/core/Hooks.h"
#include "game/core/OnlineHooks.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/LinkPageScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "game/frontend/Inits.def"
};

void battleFonts(ovix_Font__ref& floating, ovix_Font__ref& notice) {
  // Floating battle text uses the menu skin's battle font, while notices use the theme's auxiliary
  // font.
  floating = game_MenuSkin::battleFont.ref();
  notice = ovix_UITheme::auxFont.ref();
}

// The campaign's hooks act on the single instance; without one (the game data made
// none) they do nothing.
void saveCampaign(const ovix_DataBuffer__ref& writer) {
  if (game_CampaignScreen__ref campaign = game_CampaignScreen::instance) campaign->saveProgress(writer);
}
bool loadCampaign(const ovix_DataBuffer__ref& reader, jint version) {
  game_CampaignScreen__ref campaign = game_CampaignScreen::instance;
  // With no campaign the load counts as a success, so a missing map does not fail loading;
  // otherwise the map's own result is returned.
  return !campaign || campaign->loadProgress(reader, version);
}
void newCampaign() {
  if (game_CampaignScreen__ref campaign = game_CampaignScreen::instance) campaign->newGame();
}
// A campaign battle's result goes to the map, which the battle then shows; without a map
// the battle goes to the play menu.
ovix_Displayable__ref campaignBattleFinished(jint winner, bool forfeited, jint selectedItem) {
  if (game_CampaignScreen__ref campaign = game_CampaignScreen::instance) {
    // A map without a player falls through to the play menu, just as a missing map does.
    if (campaign->player) return campaign->battleFinished(winner, forfeited, selectedItem);
  }
  return ovix_Displayable__ref(game_PlayMenuScreen::instance.ref());
}
jint campaignItemMask() {
  game_CampaignScreen__ref campaign = game_CampaignScreen::instance;
  // With no map no items are unlocked.
  return campaign ? campaign->getItemMask() : 0;
}

// The versus profile's hooks act on the singleton, made at class initialisation.
void writeVersusProfile(const ovix_DataBuffer__ref& writer) {
  if (game_VersusScreen__ref versus = game_VersusScreen::instance) versus->writeProfile(writer);
}
void readVersusProfile(const ovix_DataBuffer__ref& reader, jint version) {
  if (game_VersusScreen__ref versus = game_VersusScreen::instance) versus->readProfile(reader, version);
}
void clearVersusProfile() {
  if (game_VersusScreen__ref versus = game_VersusScreen::instance) versus->resetProgress();
}
ovix_Displayable__ref versusFinished(jint winner, bool forfeited, bool left, bool linkLost) {
  game_VersusScreen__ref versus = game_VersusScreen::instance;
  // Without a versus screen the battle goes to the default main screen; otherwise the result is
  // recorded and the versus screen is returned to be shown.
  if (!versus) return game_Hooks::defaultCreateMainScreen();
  versus->battleFinished(winner, forfeited, left, linkLost);
  return versus;
}
jint versusItemMask() {
  game_VersusScreen__ref versus = game_VersusScreen::instance;
  // Both the screen and its own player must exist; otherwise the mask is 0.
  return versus && versus->ownPlayer ? versus->ownPlayer->unlockMask : 0;
}

}  // namespace

ovix_Loadable__ref createFrontendObject(jint typeId) {
  // Type id 50 makes a link page screen and 63 makes a campaign map; any other id gives null.
  if (typeId == 50) return make<game_LinkPageScreen>();
  if (typeId == 63) return make<game_CampaignScreen>();
  return nullptr;
}

void registerGameFrontend() {
  // The initialisers are handed over before any hook is set; the registry runs them by rank.
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  setFrontendObjectCreator(&createFrontendObject);
  game_Hooks& hooks = game_Hooks::installed;
  hooks.createTheme = [] { return ovix_UITheme__ref(make<game_MenuSkin>()); };
  hooks.initTheme = &game_MenuSkin::initTheme;
  // Each call builds a new main menu, while the play menu and settings hooks return the existing
  // instances, which may be null.
  hooks.createMainScreen = [] { return ovix_Displayable__ref(make<game_MainMenuScreen>()); };
  hooks.playMenuScreen = [] { return ovix_Displayable__ref(game_PlayMenuScreen::instance.ref()); };
  hooks.createSettingsScreen = [] {
    return ovix_Displayable__ref(game_SettingsScreen::instance.ref());
  };
  hooks.battleFonts = &battleFonts;
  hooks.bottomInset = [] { return game_MenuSkin::safeAreaInset; };
  hooks.saveProgress = &saveCampaign;
  hooks.loadProgress = &loadCampaign;
  hooks.newGame = &newCampaign;
  hooks.campaignUnlockMask = &campaignItemMask;
  hooks.writeProfile = &writeVersusProfile;
  hooks.readProfile = &readVersusProfile;
  hooks.clearProfile = &clearVersusProfile;
  hooks.versusFinished = &versusFinished;
  hooks.versusUnlockMask = &versusItemMask;
  hooks.campaignFinished = &campaignBattleFinished;
  installOnlineServiceHooks();
}
