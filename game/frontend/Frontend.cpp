#include "game/frontend/Frontend.h"

#include <iterator>

#include "engine/text/Font.h"
#include "game/core/GameObjects.h"
#include "game/core/Hooks.h"
#include "game/core/OnlineHooks.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "game/frontend/Inits.def"
};

void battleFonts(ovix_Font__ref& floating, ovix_Font__ref& notice) {
  floating = game_MenuSkin::battleFont.ref();
  notice = ovix_UITheme::auxFont.ref();
}

}  // namespace

ovix_Loadable__ref createFrontendObject(jint) { return nullptr; }

void registerGameFrontend() {
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  setFrontendObjectCreator(&createFrontendObject);
  game_Hooks& hooks = game_Hooks::installed;
  hooks.createTheme = [] { return ovix_UITheme__ref(make<game_MenuSkin>()); };
  hooks.initTheme = &game_MenuSkin::initTheme;
  hooks.createMainScreen = [] { return ovix_Displayable__ref(make<game_MainMenuScreen>()); };
  hooks.playMenuScreen = [] { return ovix_Displayable__ref(game_PlayMenuScreen::instance.ref()); };
  hooks.battleFonts = &battleFonts;
  hooks.bottomInset = [] { return game_MenuSkin::safeAreaInset; };
  installOnlineServiceHooks();
}
