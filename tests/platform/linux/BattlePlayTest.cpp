// A battle played through the program's own frames on the headless host with real GLES,
// from the first screen's battle entry to its result and back: injected touches pull the
// lever, stop the reels and now and then choose a group or an item, the computer plays
// the other side, and pictures at the start, in the middle and at the end are checked at
// a few pixels and written for a person to look at. Bounded in frames and in time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "platform/linux/GameView.h"
#include "platform/linux/Png.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CoreScreensOnly.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace ovix_test {
namespace {

constexpr int kBattleFrameLimit = 40000;

class BattlePlayTest : public testing::Test {
 protected:
  static game_App__ref app() { return game_App::instance.ref(); }
  template <class Screen>
  static bool showing() {
    ovix_Display__ref display = app();
    return display && isInstanceOf<Screen>(display->current);
  }
  void tapHotspot(const game_BattleScreen& battle, jint id) {
    const game_HotspotList& list = *battle.hotspots;
    const jint i = list.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = list.records->data + i * game_HotspotList::kFields;
    host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
  }
  // The pixel at a virtual point.
  Rgba at(jint vx, jint vy) {
    const int x = vx * ovix_platform::GameView::facts.renderWidth / ovix_Display::virtualWidth;
    const int y = vy * ovix_platform::GameView::facts.renderHeight / ovix_Display::virtualHeight;
    return host.pixel(x, y);
  }
  void screenshot(const std::string& name) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(host.view().readPixels(rgba, w, h));
    std::filesystem::create_directories(ovix_build::screenshotDir);
    EXPECT_TRUE(ovix_platform::writePng(std::string(ovix_build::screenshotDir) + "/" + name + ".png",
                                        w, h, rgba));
  }

  void SetUp() override {
    game_App::useSeed(20261215);
    host.defaultApplication = true;
    host.config.windowWidth = 1024;
    host.config.windowHeight = 600;
    ASSERT_TRUE(host.boot());
    // A new player: the first-start question, answered "yes".
    ASSERT_GE(host.framesUntil([] { return showing<ovix_DialogScreen>(); }, 400), 0);
    host.frames(20);
    auto question = ref_cast<ovix_DialogScreen__ref>(app()->current);
    ovix_WidgetRoot__ref root = question->getRoot();
    ovix_Widget__ref yes = root->getChild(root->getChildCount() - 1);
    host.tap(yes);
    ASSERT_GE(host.framesUntil([] { return showingPlaceholderScreen(); }, 60), 0);
    host.frames(20);
  }
  void TearDown() override { game_App::resetState(); }

  // The game core's own first screen, whose battle entry this plays.
  CoreScreensOnly coreScreens;
  PlatformHost host;
};

TEST_F(BattlePlayTest, ABattleFromTheFirstScreenPlayedToItsResultAndBack) {
  const auto started = std::chrono::steady_clock::now();
  auto placeholder = ref_cast<PlaceholderScreen__ref>(app()->current);
  ovix_Widget__ref entry;
  ovix_WidgetRoot__ref root = placeholder->getRoot();
  for (jint i = 0; i < root->getChildCount(); ++i) {
    if (root->getChild(i)->getId() == PlaceholderScreen::kStartBattle) entry = root->getChild(i);
  }
  ASSERT_TRUE(entry);
  host.tap(entry);
  ASSERT_GE(host.framesUntil([] { return showing<game_BattleScreen>(); }, 60), 0);
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  EXPECT_EQ(battle.mode, game_BattleScreen::kQuickBattle);
  EXPECT_FALSE(battle.side0->computer);
  EXPECT_TRUE(battle.side1->computer);

  // The start: side 0 moves first, its machine slides in at the left; the middle of its
  // first reel's window is checked again once it has slid out.
  const game_SlotMachine& machine = *battle.slotMachine;
  ASSERT_GE(host.framesUntil([&] { return battle.state == game_BattleScreen::kLeverWait; }, 200), 0);
  EXPECT_EQ(machine.side, 0);
  host.frames(1);
  screenshot("battle-play-start");
  const jint mx = (machine.xSide0 >> 16) + machine.windowLeft + 20;
  const jint my = (machine.yShown >> 16) + machine.windowTop + machine.windowHeight / 2;
  const Rgba withMachine = at(mx, my);
  bool machineGone = false;

  int frames = 0;
  int pulls = 0;
  bool midShot = false;
  while (battle.state != game_BattleScreen::kOver && frames < kBattleFrameLimit &&
         std::chrono::steady_clock::now() - started < kLongHangGuard) {
    if (battle.state == game_BattleScreen::kLeverWait && battle.sideToMove == 0 &&
        battle.localLever && !machine.isBusy()) {
      ++pulls;
      // Every third turn a group button; every fourth an item it can afford.
      if (pulls % 3 == 0) tapHotspot(battle, game_BattleScreen::kGroupAction0 + pulls % 3);
      if (pulls % 4 == 0) {
        for (jint i = 0; i < game_BattleScreen::kItemSlots; ++i) {
          const game_ItemSlot& slot = *battle.itemSlots->data[0]->data[i];
          if (slot.state == game_ItemSlot::kAvailable && slot.kind != game_BattleScreen::kListingKind) {
            tapHotspot(battle, game_BattleScreen::kItemHotspot + 256 * i);
            break;
          }
        }
      }
      tapHotspot(battle, game_BattleScreen::kLeverAction);
      frames += 4;
      continue;
    }
    if (battle.state == game_BattleScreen::kSpinning && battle.localLever &&
        machine.isAtFullSpeed()) {
      // Anywhere on the board stops the reels.
      host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 3);
      frames += 2;
      continue;
    }
    if (!machineGone && battle.state == game_BattleScreen::kResultDelay &&
        machine.state == game_SlotMachine::kHidden) {
      machineGone = true;
      host.frames(1);  // one that draws its picture
      EXPECT_NE(at(mx, my), withMachine) << "the machine stood over the board at the left";
    }
    if (!midShot && battle.state == game_BattleScreen::kResolutionDelay &&
        battle.projectileCount > 0) {
      midShot = true;
      host.frames(3);
      screenshot("battle-play-shots");
    }
    host.framesWithoutPictures(1);
    ++frames;
  }
  ASSERT_EQ(battle.state, game_BattleScreen::kOver) << frames << " frames, " << pulls << " pulls";
  EXPECT_GT(pulls, 0);
  EXPECT_TRUE(machineGone) << "the machine slid out for the results";
  EXPECT_TRUE(midShot) << "shots flew in some turn";
  EXPECT_NE(battle.result, -1);

  // The end banner dims the board to black over its first frames.
  const auto brightness = [](const Rgba& c) { return c.r + c.g + c.b; };
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  host.frames(1);  // one that draws its picture
  const Rgba board[2] = {at(w / 4, h / 6), at(3 * w / 4, h / 6)};
  host.frames(30);
  screenshot("battle-play-result");
  EXPECT_LT(brightness(at(w / 4, h / 6)), brightness(board[0]) * 8 / 10 + 1);
  EXPECT_LT(brightness(at(3 * w / 4, h / 6)), brightness(board[1]) * 8 / 10 + 1);

  // A tap leaves through the play menu's hook, which is the first screen here.
  host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
  EXPECT_GE(host.framesUntil([] { return showingPlaceholderScreen(); }, 60), 0);
  EXPECT_TRUE(host.runFailure().empty()) << host.runFailure();
}

}  // namespace
}  // namespace ovix_test
