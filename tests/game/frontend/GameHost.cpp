#include "tests/game/frontend/GameHost.h"

#include <filesystem>
#include <vector>

#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/GameView.h"
#include "platform/linux/Png.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

GameHost::GameHost(const std::string& documents) {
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
  game_BattleScreen::instance = nullptr;
  game_CampaignScreen::instance = nullptr;
  game_MenuSkin::clinit();
  ovix_UITheme::clinit();
  game_ScrollingBackground::clinit();
  releaseBundleContent();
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

int GameHost::framesUntil(const std::function<bool()>& done, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    host.frames(1);
    if (done()) return frame;
  }
  return -1;
}

bool GameHost::settle() {
  return framesUntil([] { return !showing<ovix_ScreenTransition>(); }, 60) >= 0 ||
         !showing<ovix_ScreenTransition>();
}

void GameHost::tap(jint vx, jint vy) {
  const float scale = static_cast<float>(ovix_platform::GameView::facts.renderWidth) /
                      static_cast<float>(ovix_Display::virtualWidth) /
                      ovix_platform::GameView::facts.contentScale;
  const float x = static_cast<float>(vx) * scale;
  const float y = static_cast<float>(vy) * scale;
  host.touch(++touches_, x, y, 1);
  host.frames(1);
  host.touch(touches_, x, y, 0);
  host.frames(1);
}

void GameHost::tap(const ovix_Widget__ref& widget) {
  ASSERT_TRUE(widget);
  tap(widget->getX() + widget->getWidth() / 2, widget->getY() + widget->getHeight() / 2);
}

Rgba GameHost::at(jint vx, jint vy) {
  const int x = vx * ovix_platform::GameView::facts.renderWidth / ovix_Display::virtualWidth;
  const int y = vy * ovix_platform::GameView::facts.renderHeight / ovix_Display::virtualHeight;
  return host.pixel(x, y);
}

void GameHost::screenshot(const std::string& name) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(host.view().readPixels(rgba, w, h));
  std::filesystem::create_directories(OVIX_SCREENSHOT_DIR);
  const std::string png = std::string(OVIX_SCREENSHOT_DIR) + "/" + name + ".png";
  EXPECT_TRUE(ovix_platform::writePng(png, w, h, rgba)) << png;
}

}  // namespace ovix_test
