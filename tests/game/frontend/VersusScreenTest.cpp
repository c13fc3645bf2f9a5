// The versus screen in the whole game, headless: reached from the play menu, its
// commands (unit taps, search with pending experience, the overlay, the confirm key)
// and its drawing checked at pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

class VersusScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    auto main = game.current<game_MainMenuScreen>();
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    auto play = game.current<game_PlayMenuScreen>();
    game.tap(GameHost::childWithId(play->entryList, game_PlayMenuScreen::kVersus));
    ASSERT_TRUE(game.settleOn<game_VersusScreen>());
    versus = game.current<game_VersusScreen>();
  }
  // A tap at the centre of a hot-spot.
  void tapHotspot(jint id) {
    const game_HotspotList& h = *versus->hotspots;
    const jint i = h.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = h.records->data + i * game_HotspotList::kFields;
    game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
    game.frames(2);
  }
  // As signed in: the panel filled and state 1.
  void showReady() {
    versus->hideStatus();
    versus->statsPanel->setData(jstr(u"Ann"), 12, 3, 4, 1, 0, 1025, 1100);
    versus->state = game_VersusScreen::kReady;
  }

  GameHost game;
  game_VersusScreen__ref versus;
};

TEST_F(VersusScreenTest, WithoutTheNetworkTheOverlayShowsAndATapLeavesInState0) {
  EXPECT_TRUE(versus->statusShown);
  EXPECT_EQ(versus->state, game_VersusScreen::kFresh);
  game.frames(2);
  game.screenshot("versus-status");
  // 0xA0000000 over the scene leaves 95/255 of it.
  const Rgba dark = game.at(480, 500);
  versus->statusShown = false;
  game.frames(2);
  const Rgba lit = game.at(480, 500);
  versus->statusShown = true;
  EXPECT_GT(int(lit.r) + lit.g + lit.b, 60);
  for (auto [d, l] : {std::pair{dark.r, lit.r}, std::pair{dark.g, lit.g}, std::pair{dark.b, lit.b}}) {
    EXPECT_NEAR(d, l * 95 / 255, 3);
  }
  tapHotspot(game_VersusScreen::kHotStatus);
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(VersusScreenTest, UnitTapsCycleTheItemsAndDressBothUnits) {
  showReady();
  ASSERT_TRUE(versus->ownUnit);
  ASSERT_TRUE(versus->opponentUnit);
  for (jint expected : {1, 2, 3, 0}) {
    tapHotspot(expected % 2 ? game_VersusScreen::kHotOwnUnit : game_VersusScreen::kHotOpponentUnit);
    EXPECT_EQ(versus->ownPlayer->selectedItem, expected);
  }
}

TEST_F(VersusScreenTest, SearchWithPendingExperienceDoesNothingAndTheConfirmKeyFollowsTheState) {
  showReady();
  versus->pendingXp = 50;
  versus->state = game_VersusScreen::kReady;
  versus->onCommand(game_VersusScreen::kHotSearch);
  EXPECT_FALSE(versus->statusShown);
  EXPECT_EQ(versus->session, nullptr);

  versus->pendingXp = 0;
  versus->keyPressed(game_VersusScreen::kConfirmKey);
  EXPECT_TRUE(versus->statusShown) << "no network: the overlay says so";
  versus->hideStatus();

  versus->state = game_VersusScreen::kResult;
  versus->resultStep = game_VersusScreen::kResultShown;
  versus->keyPressed(game_VersusScreen::kConfirmKey);
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
}

TEST_F(VersusScreenTest, State1DrawsThePanelTheRuleAndTheExperienceBar) {
  showReady();
  game.frames(3);
  game.screenshot("versus-ready");
  const game_StatsPanel& panel = *versus->statsPanel;
  // The panel's box over the scene, away from its texts.
  const Rgba box = game.at(versus->statsX + 200, versus->statsY + panel.getHeight() - 4);
  EXPECT_LT(box.r, 80);
  EXPECT_LT(box.g, 80);
  bool ruleSeen = false;
  for (jint dy = 0; dy < 60 && !ruleSeen; ++dy) {
    ruleSeen = game.at(versus->statsX + 190, versus->statsY + dy) == rgbaOf(0xFF37DFFF);
  }
  EXPECT_TRUE(ruleSeen) << "the rule under the name";
  EXPECT_GT(versus->xpFill, 0);
}

}  // namespace
}  // namespace ovix_test
