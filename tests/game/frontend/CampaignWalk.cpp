#include "tests/game/frontend/CampaignWalk.h"

#include "engine/core/Display.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "platform/linux/GameView.h"
#include "platform/linux/KeyInput.h"

namespace ovix_test {

namespace {

// A marker closer than this to the screen's edge (the HUD, the buttons in the corners)
// is dragged in before it is tapped.
constexpr jint kEdgeMargin = 120;
// The sideways part of a drag that brings a level in from above or below.
constexpr jint kSlant = 40;

void tapMiddle(GameHost& game) {
  game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
  game.frames(3);
}

}  // namespace

void tapHotspot(GameHost& game, const game_HotspotList& list, jint id) {
  const jint i = list.indexOf(id);
  ASSERT_GE(i, 0) << "no touch area " << id;
  const jshort* r = list.records->data + i * game_HotspotList::kFields;
  game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
}

void dragMap(GameHost& game, jint fromX, jint fromY, jint toX, jint toY, bool hold,
             const std::function<void()>& beforeLetGo) {
  const float scale = static_cast<float>(ovix_platform::GameView::facts.renderWidth) /
                      static_cast<float>(ovix_Display::virtualWidth) /
                      ovix_platform::GameView::facts.contentScale;
  constexpr uint64_t kFinger = 301;
  for (int step = 0; step <= 4; ++step) {
    const float x = static_cast<float>(fromX + (toX - fromX) * step / 4) * scale;
    const float y = static_cast<float>(fromY + (toY - fromY) * step / 4) * scale;
    game.host.touch(kFinger, x, y, 1);
    game.frames(1);
  }
  if (hold) game.frames(3);
  if (beforeLetGo) beforeLetGo();
  game.host.touch(kFinger, static_cast<float>(toX) * scale, static_cast<float>(toY) * scale, 0);
  game.frames(12);
}

void tapLevel(GameHost& game, const game_CampaignScreen& map, jint i) {
  const auto [x0, y0] = GameHost::levelPoint(map, i);
  jint dx = 0;
  jint dy = 0;
  if (const jint beyond = x0 - (ovix_Display::virtualWidth - kEdgeMargin); beyond > 0) dx = -beyond;
  if (x0 < kEdgeMargin) dx = kEdgeMargin - x0;
  if (const jint below = y0 - (ovix_Display::virtualHeight - kEdgeMargin); below > 0) dy = -below;
  if (y0 < kEdgeMargin) dy = kEdgeMargin - y0;
  // Only a sideways move starts a drag of the map: a level above or below is brought in
  // on a slant, towards the middle.
  if (dx == 0 && dy != 0) dx = x0 < ovix_Display::virtualWidth / 2 ? kSlant : -kSlant;
  if (dx != 0 || dy != 0) dragMap(game, 600, 300, 600 + dx, 300 + dy);
  const auto [x, y] = GameHost::levelPoint(map, i);
  game.host.tap(x, y);
  game.frames(5);
}

void tapThroughPanels(GameHost& game, const game_CampaignScreen& map) {
  for (int tap = 0; tap < 12 && (map.infoPopup->active || map.state == game_CampaignScreen::kResult); ++tap) {
    tapMiddle(game);
  }
  // The won experience flows in, and the pages of a level reached are paged through.
  for (int round = 0; round < 4 && (map.pendingXp > 0 || map.infoPopup->active); ++round) {
    game.framesUntil([&] { return map.pendingXp == 0 || map.infoPopup->active; }, 400);
    for (int tap = 0; tap < 8 && map.infoPopup->active; ++tap) tapMiddle(game);
  }
  EXPECT_FALSE(map.infoPopup->active);
  EXPECT_EQ(map.pendingXp, 0);
  EXPECT_EQ(map.state, game_CampaignScreen::kIdle);
}

bool leaveBattleThroughMenu(GameHost& game) {
  game.host.pressKey(ovix_platform::keys::kBack);
  if (!game.settleOn<game_BattleMenuScreen>()) {
    ADD_FAILURE() << "no battle menu";
    return false;
  }
  game.tap(GameHost::childWithId(GameHost::current<game_BattleMenuScreen>()->itemList,
                                 game_BattleMenuScreen::kLeave));
  game.settle();
  if (GameHost::showing<ovix_DialogScreen>()) {
    ovix_WidgetRoot__ref question = GameHost::current<ovix_DialogScreen>()->getRoot();
    game.tap(question->getChild(question->getChildCount() - 1));
    game.settle();
  }
  return true;
}

}  // namespace ovix_test
