#include "tests/game/frontend/GameHost.h"

#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/http/HttpConfig.h"
#include "runtime/Natives.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

namespace {

bool gameHostOffline(uint32_t) { return false; }
bool gameHostOnline(uint32_t) { return true; }

}  // namespace

GameHost::GameHost(const std::string& documents, Network network) {
  // The routing probe would reach for a real address; the host answers it itself.
  ovix_platform::httpConfig().probe = network == Network::kOnline ? &gameHostOnline : &gameHostOffline;
  host.defaultApplication = true;
  if (!documents.empty()) host.config.documentsFolder = documents;
  host.config.windowWidth = kWidth;
  host.config.windowHeight = kHeight;
}

GameHost::~GameHost() {
  // Everything below holds GL names of this host's context, which goes with the host.
  if (ovix_Display::instance) ovix_Display::instance->setCurrentRaw(nullptr);
  game_MainMenuScreen::instance = nullptr;
  game_PlayMenuScreen::clinit();
  // The battle and its menu hold each other once the menu has opened.
  if (game_BattleScreen::instance) game_BattleScreen::instance->menuScreen = nullptr;
  game_BattleScreen::instance = nullptr;
  game_CampaignScreen::instance = nullptr;
  game_MenuSkin::clinit();
  // The toolkit's single screens keep their trees (text drawn in this context) and, the
  // news screen, what it fetched: the next host starts with new ones.
  ovix_NewsScreen::clinit();
  ovix_LeaderboardScreen::clinit();
  ovix_GameCenterScreen::clinit();
  ovix_UITheme::clinit();
  game_ScrollingBackground::clinit();
  releaseBundleContent();
  ovix_platform::httpConfig().probe = nullptr;
}

bool GameHost::bootToMainMenu() {
  if (!boot()) return false;
  const auto firstScreen = [] {
    return showing<ovix_DialogScreen>() || showing<game_MainMenuScreen>();
  };
  if (framesUntil(firstScreen, 400) < 0) {
    ADD_FAILURE() << "the splash did not hand over";
    return false;
  }
  if (showing<ovix_DialogScreen>()) {
    // A new player: "yes", the right-hand button of the question.
    ovix_WidgetRoot__ref root = current<ovix_DialogScreen>()->getRoot();
    tap(root->getChild(root->getChildCount() - 1));
  }
  if (!settleOn<game_MainMenuScreen>()) {
    ADD_FAILURE() << "no main menu";
    return false;
  }
  return true;
}

bool GameHost::settle() {
  return framesUntil([] { return !showing<ovix_ScreenTransition>(); }, 60) >= 0 ||
         !showing<ovix_ScreenTransition>();
}

void GameHost::tap(const ovix_Widget__ref& widget) {
  ASSERT_TRUE(widget);
  host.tap(widget->getX() + widget->getWidth() / 2, widget->getY() + widget->getHeight() / 2);
}

void GameHost::tapBack() {
  auto screen = ref_cast<ovix_UIScreen__ref>(ovix_Display::instance->current);
  tap(childWithId(screen->getRoot(), 1));
}

std::string GameHost::pendingTitle() {
  if (!showing<game_PendingScreen>()) return "";
  return javaStringToPlatformString(current<game_PendingScreen>()->title);
}

ovix_Widget__ref GameHost::childWithId(const ovix_Container__ref& container, jint id) {
  for (jint i = 0; i < container->getChildCount(); ++i) {
    if (container->getChild(i)->getId() == id) return container->getChild(i);
  }
  return nullptr;
}

Rgba GameHost::at(jint vx, jint vy) {
  if (!host.capture()) return {};
  return host.virtualPixel(vx, vy);
}

void GameHost::screenshot(const std::string& name) {
  host.screenshot(ovix_build::screenshotDir, name);
}

}  // namespace ovix_test
