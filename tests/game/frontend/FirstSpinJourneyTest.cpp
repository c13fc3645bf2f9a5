// A newcomer's first spin, headless on real GLES from an empty documents folder: the
// first-start question answered, Play starts the practice, whose first hint names what
// to click and the key; the prompt under the reels, found on the screen by its plate, is
// clicked (not the knob) and the reels spin; the stop prompt in its place is clicked and
// they stop. The first lever, the spin and the computer's turn after it are written as PNG
// files and read at pixels: the prompt's words, the group buttons' captions, both sides'
// item prices and the count of item points stand out from what lies under them by 4.5:1
// or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/ui/DialogScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/Page.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "game/frontend/MainMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

struct Box {
  int left, top, right, bottom;  // [left, right) by [top, bottom), virtual pixels
};

// How a caption in a box of the last captured picture reads: what lies under it (the
// box's most common colour) and its ink, the pixels that stand out from that by 4.5:1
// or more.
struct Caption {
  Rgba ground{};
  int ink = 0;
  double best = 1.0;
};

Caption readCaption(const GameHost& game, const Box& b) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      const Rgba v = game.host.virtualPixel(x, y);
      ++counts[{v.r, v.g, v.b}];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& c) { return a.second < c.second; });
  Caption c;
  c.ground = {static_cast<uint8_t>(std::get<0>(most->first)), static_cast<uint8_t>(std::get<1>(most->first)),
              static_cast<uint8_t>(std::get<2>(most->first)), 255};
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      const double ratio = contrastRatio(game.host.virtualPixel(x, y), c.ground);
      c.best = std::max(c.best, ratio);
      c.ink += ratio >= kReadableContrast ? 1 : 0;
    }
  }
  return c;
}

// Enough ink that reads: the strokes of a word or a number, not a stray pixel.
void expectReadable(const GameHost& game, const std::string& what, const Box& b, int minInk = 12) {
  const Caption c = readCaption(game, b);
  EXPECT_GE(c.ink, minInk) << what << ": " << c.ink << " pixels at 4.5:1 or more over "
                           << toString(c.ground) << ", best " << c.best;
}

// The prompt's plate as the screen shows it: the box of the plate-coloured pixels below
// the machine's group buttons; empty (right <= left) when there is none.
Box promptPlate(const GameHost& game, const game_SlotMachine& machine) {
  const int x0 = machine.machineTransform->tx >> 16, y0 = machine.machineTransform->ty >> 16;
  const Rgba plate = rgbaOf(demo::kPromptPlateColour);
  Box found{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  const int below = demo::kGroupButton.y + demo::kGroupButton.height;
  for (int y = y0 + below; y < y0 + demo::kMachineCabinet.height; ++y) {
    for (int x = x0; x < x0 + demo::kMachineCabinet.width; ++x) {
      if (!near(game.host.virtualPixel(x, y), plate, 3)) continue;
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
               std::max(found.bottom, y + 1)};
    }
  }
  return found;
}

// The words of the hint on the popup's current page.
std::string hintWords(const game_InfoPopup& popup) {
  std::string words;
  const game_Page__ref& page = popup.pageList->pages->data[popup.pageIndex];
  for (jint i = 0; i < page->elements->length; ++i) {
    const game_PageElement__ref& e = page->elements->data[i];
    if (e->text) words += javaStringToPlatformString(e->text) + "\n";
  }
  return words;
}

// The item row of the side: each slot's price, or "points", and the count of item
// points in the middle of the listing slot.
void expectItemRowRead(const GameHost& game, const game_BattleScreen& battle, jint side) {
  const int half = demo::kItemSlotPicture / 2;
  for (jint i = 0; i < game_BattleScreen::kItemSlots; ++i) {
    const game_ItemSlot& slot = *battle.itemSlots->data[side]->data[i];
    const int left = slot.x - half, top = slot.y - half;
    expectReadable(game, "side " + std::to_string(side) + "'s item slot " + std::to_string(i) +
                             "'s caption (state " + std::to_string(slot.state) + ")",
                   {left + 4, top + demo::kItemCaptionTop, left + demo::kItemSlotPicture - 4,
                    top + demo::kItemCaptionTop + demo::kItemCaptionHeight});
  }
  const game_ItemSlot& middle = *battle.itemSlots->data[side]->data[2];
  expectReadable(game, "the count of item points",
                 {middle.x - half + 4, middle.y - 10, middle.x + half - 4, middle.y + 10}, 8);
}

// The prompt's words on their plate, the machine's group buttons and side 0's item row.
void expectCaptionsRead(const GameHost& game, const game_BattleScreen& battle, const Box& plate) {
  const game_SlotMachine& machine = *battle.slotMachine;
  const int x0 = machine.machineTransform->tx >> 16, y0 = machine.machineTransform->ty >> 16;
  expectReadable(game, "the prompt's words", plate, 30);
  for (int k = 0; k < 3; ++k) {
    const int left = x0 + demo::kGroupButton.x + k * demo::kReelPitch;
    const int top = y0 + demo::kGroupButton.y;
    // Inside the button's outline: what lies under the words is the button.
    expectReadable(game, std::string("group button ") + demo::kGroupCaptions[k],
                   {left + 2, top + 2, left + demo::kGroupButton.width - 2,
                    top + demo::kGroupButton.height - 2});
  }
  expectItemRowRead(game, battle, 0);
}

// A newcomer's first start answered and Play pressed: the practice's battle.
class FirstSpinJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.boot());
    ASSERT_GE(game.framesUntil([] { return GameHost::showing<ovix_DialogScreen>(); }, 400), 0);
    game.tap(GameHost::findWithId(GameHost::current<ovix_DialogScreen>()->getRoot(), 1));
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_BattleScreen>()) << "Play starts the practice";
    ASSERT_EQ(practice().mode, game_BattleScreen::kTutorialBattle);
  }
  static game_BattleScreen& practice() { return *game_BattleScreen::instance.get(); }

  TempDir documents;
  GameHost game{documents.path()};
};

TEST_F(FirstSpinJourneyTest, ANewcomerSpinsAndStopsTheReelsTheWayThePracticeSays) {
  game_BattleScreen& battle = practice();
  const game_SlotMachine& machine = *battle.slotMachine;

  // The first hint: what to click, and the key.
  ASSERT_GE(game.framesUntil([&] { return battle.infoPopup->active; }, 400), 0) << "the first hint";
  const std::string hint = hintWords(*battle.infoPopup);
  EXPECT_NE(hint.find(std::string("Click ") + demo::kPullPromptText), std::string::npos) << hint;
  EXPECT_NE(hint.find(std::string("click ") + demo::kStopPromptText), std::string::npos) << hint;
  EXPECT_NE(hint.find("Return"), std::string::npos) << hint;
  game.frames(2);
  game.screenshot("first-spin-hint");
  game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
  ASSERT_GE(game.framesUntil([&] {
    return !battle.infoPopup->active && battle.state == game_BattleScreen::kLeverWait;
  }, 100), 0);

  // The first lever: the prompt on its plate, the captions, all readable.
  game.frames(2);
  game.screenshot("first-spin-lever");
  ASSERT_TRUE(game.host.capture());
  const Box go = promptPlate(game, machine);
  ASSERT_GT(go.right - go.left, 30) << "the prompt's plate under the reels";
  expectCaptionsRead(game, battle, go);

  // The plate clicked where the screen shows it, as far from the knob as it is.
  const jint gx = (go.left + go.right) / 2, gy = (go.top + go.bottom) / 2;
  const game_HotspotList& spots = *battle.hotspots;
  EXPECT_NE(spots.hitTest(gx, gy), game_SlotMachine::kLeverHotspot) << "not the knob";
  const jint before = machine.reel(0)->position;
  game.host.tap(gx, gy);
  ASSERT_EQ(battle.state, game_BattleScreen::kSpinning) << "the click on the prompt spins";
  ASSERT_GE(game.framesUntil([&] { return machine.isAtFullSpeed(); }, 60), 0);
  EXPECT_NE(machine.reel(0)->position, before) << "the reels move";

  // The stop prompt in the same place, clicked.
  game.frames(1);
  game.screenshot("first-spin-spinning");
  ASSERT_TRUE(game.host.capture());
  const Box stop = promptPlate(game, machine);
  ASSERT_GT(stop.right - stop.left, 30) << "the stop prompt's plate";
  expectReadable(game, "the stop prompt's words", stop, 30);
  ASSERT_EQ(machine.state, game_SlotMachine::kSpinning);
  game.host.tap((stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2);
  EXPECT_EQ(machine.state, game_SlotMachine::kStopping) << "the click on the stop prompt stops";
  EXPECT_GE(game.framesUntil([&] { return machine.stoppedReels == 3; }, 200), 0)
      << "all three reels stop";

  // The computer's turn, the hints on the way tapped away and any turn again of side 0
  // played by the key: its item row, in side 1's tints, reads as well.
  for (int f = 0; f < 3000 && !(battle.sideToMove == 1 && machine.isBusy() && !machine.isSliding());
       ++f) {
    if (battle.infoPopup->active) {
      game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    } else if (battle.sideToMove == 0 && (battle.state == game_BattleScreen::kLeverWait ||
                                          (battle.state == game_BattleScreen::kSpinning &&
                                           machine.isAtFullSpeed()))) {
      game.host.pressKey(ovix_platform::keys::kFire);
    } else {
      game.framesWithoutPictures(1);
    }
  }
  ASSERT_EQ(battle.sideToMove, 1) << "the computer's turn comes";
  game.frames(1);
  game.screenshot("first-spin-computer");
  ASSERT_TRUE(game.host.capture());
  expectItemRowRead(game, battle, 1);
}

// The plate reads STOP from the spin on: a stop pressed while the reels still spin up, by
// a click on the plate or by Return, is kept, and the reels stop as soon as they reach
// full speed.
TEST_F(FirstSpinJourneyTest, AStopPressedBeforeFullSpeedStopsTheReelsOnceTheyReachIt) {
  game_BattleScreen& battle = practice();
  const game_SlotMachine& machine = *battle.slotMachine;
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Return" : "a click on the plate");
    // Side 0's lever, the hints and the computer's turns on the way tapped and let by.
    const auto atTheLever = [&] {
      return !battle.infoPopup->active && battle.sideToMove == 0 &&
             battle.state == game_BattleScreen::kLeverWait;
    };
    for (int f = 0; f < 3000 && !atTheLever(); ++f) {
      if (battle.infoPopup->active) {
        game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
      } else {
        game.framesWithoutPictures(1);
      }
    }
    ASSERT_TRUE(atTheLever());
    game.frames(1);
    ASSERT_TRUE(game.host.capture());
    const Box plate = promptPlate(game, machine);
    ASSERT_GT(plate.right - plate.left, 30) << "the prompt's plate under the reels";
    const auto press = [&] {
      if (byKey) {
        game.host.pressKey(ovix_platform::keys::kFire);
      } else {
        game.host.tap((plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2);
      }
    };
    press();
    ASSERT_EQ(battle.state, game_BattleScreen::kSpinning);
    ASSERT_FALSE(machine.isAtFullSpeed());
    press();
    EXPECT_EQ(machine.state, game_SlotMachine::kSpinning) << "the reels spin on up to full speed";
    EXPECT_GE(game.framesUntil([&] { return machine.state == game_SlotMachine::kStopping; }, 12), 0)
        << "the press stops them once they reach it";
    ASSERT_GE(game.framesUntil([&] { return machine.stoppedReels == 3; }, 200), 0)
        << "all three reels stop";
  }
}

}  // namespace
}  // namespace ovix_test
