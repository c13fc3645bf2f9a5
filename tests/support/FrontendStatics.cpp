#include "tests/support/FrontendStatics.h"

#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/UITheme.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/UpgradeRow.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/frontend/VersusScreen.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

void forgetFrontendScreens() {
  game_MainMenuScreen::instance = nullptr;
  game_PlayMenuScreen::clinit();
  game_SettingsScreen::clinit();
  // The rows' frame holds a GL buffer of this context; the next game's rows make theirs.
  game_UpgradeRow::selectionFrame = nullptr;
  // The multiplayer menu and the set-up screens it has shown hold each other.
  forgetSetupScreens(game_OnlineMenuScreen::instance.ref());
  game_OnlineMenuScreen::clinit();
  game_CustomBattleScreen::clinit();
  // The battle and its menu hold each other once the menu has opened.
  if (game_BattleScreen::instance) game_BattleScreen::instance->menuScreen = nullptr;
  game_BattleScreen::instance = nullptr;
  game_CampaignScreen::instance = nullptr;
  // The versus screen's leaderboard and upgrade screen hold it as their parent once shown.
  if (const game_VersusScreen__ref& versus = game_VersusScreen::instance.ref()) {
    if (versus->leaderboard) versus->leaderboard->parent = nullptr;
    if (versus->upgradeScreen) versus->upgradeScreen->parent = nullptr;
  }
  game_VersusScreen::clinit();
  game_MenuSkin::clinit();
  // The toolkit's single screens keep their trees (text drawn in this context) and, the
  // news screen, what it fetched: the next game starts with new ones.
  ovix_NewsScreen::clinit();
  ovix_LeaderboardScreen::clinit();
  ovix_GameCenterScreen::clinit();
  ovix_UITheme::clinit();
  game_ScrollingBackground::clinit();
  releaseBundleContent();
}

void forgetSetupScreens(const game_OnlineMenuScreen__ref& menu) {
  if (!menu) return;
  for (game_NetBattleScreen__ref* screen : {&menu->lanScreen, &menu->onlineScreen}) {
    if (*screen) (*screen)->parent = nullptr;
    *screen = nullptr;
  }
}

}  // namespace ovix_test
