// The battle's touches on the demo battle: a press and release on one hot-spot performs
// its action, one released elsewhere performs nothing and closes the info lines, a press
// that stops the reels is only that, and the panel lets through only its own actions.
#include <gtest/gtest.h>

#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

class BattleInputTest : public BattleTest {
 protected:
  struct Point {
    jint x, y;
  };
  // The middle of the hot-spot's rectangle.
  Point middleOf(jint id) const {
    const game_HotspotList& list = *battle->hotspots;
    const jint i = list.indexOf(id);
    EXPECT_GE(i, 0) << "no hot-spot " << id;
    const jshort* r = list.records->data + i * game_HotspotList::kFields;
    return {r[1] + r[3] / 2, r[2] + r[4] / 2};
  }
  void press(Point p) { battle->pointerPressed(p.x, p.y); }
  void release(Point p) { battle->pointerReleased(p.x, p.y); }
  void tap(Point p) {
    press(p);
    release(p);
  }

  // A quick battle at side 0's lever, the machine in place.
  void atTheLever() {
    startBattle(game_BattleScreen::kQuickBattle);
    battle->slotMachine->setSide(0);
    battle->slotMachine->start(battle->side0);
    for (int i = 0; i < 100 && battle->state != game_BattleScreen::kLeverWait; ++i) frames(1);
    ASSERT_EQ(battle->state, game_BattleScreen::kLeverWait);
    battle->side0->itemPoints = 10;
    battle->refreshAffordableItems();
  }

  // Empty ground: the middle of the board, where no hot-spot lies in the demo battle.
  Point ground() const { return {display->width / 2, display->height / 3}; }
};

TEST_F(BattleInputTest, APressAndReleaseOnOneHotspotPerformsItsAction) {
  atTheLever();
  ASSERT_EQ(battle->hotspots->hitTest(ground().x, ground().y), -1);
  tap(middleOf(game_BattleScreen::kItemHotspot + 256));
  EXPECT_EQ(battle->selectedSlot.get(), battle->itemSlots->data[0]->data[1].get());
  // The lever, through the machine's own area.
  tap(middleOf(game_BattleScreen::kLeverAction));
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  // The menu button is taken in any state.
  tap(middleOf(game_BattleScreen::kMenuHotspot));
  EXPECT_EQ(battle->state, game_BattleScreen::kPaused);
}

TEST_F(BattleInputTest, ReleasedOnAnotherHotspotNothingHappensAndTheInfoLinesClose) {
  atTheLever();
  battle->showItemInfo();
  ASSERT_TRUE(battle->infoLines->hasItems());
  press(middleOf(game_BattleScreen::kItemHotspot));
  EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kItemHotspot);
  release(middleOf(game_BattleScreen::kMenuHotspot));
  EXPECT_FALSE(battle->infoLines->hasItems());
  EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kInfoHotspot), -1);
  EXPECT_FALSE(battle->selectedSlot);
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);

  // While the panel shows, the machine's group buttons count as a press on nothing.
  battle->showItemInfo();
  press(middleOf(game_BattleScreen::kGroupAction0 + 1));
  EXPECT_EQ(battle->pressedHotspot, -1);
  release(middleOf(game_BattleScreen::kGroupAction0 + 1));
  EXPECT_EQ(battle->slotMachine->getMode(), 0);
  EXPECT_FALSE(battle->infoLines->hasItems());
}

TEST_F(BattleInputTest, APressThatStopsTheReelsIsOnlyThat) {
  atTheLever();
  battle->spin();
  // Before full speed a press is an ordinary one.
  press(ground());
  EXPECT_EQ(battle->pressedHotspot, -1);
  release(ground());
  for (int i = 0; i < 100 && !battle->slotMachine->isAtFullSpeed(); ++i) frames(1);
  ASSERT_TRUE(battle->slotMachine->isAtFullSpeed());
  press(ground());
  EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kStopPress);
  EXPECT_EQ(battle->slotMachine->state, game_SlotMachine::kStopping);
  const jint texts = battle->floatingCount;
  release(ground());
  EXPECT_EQ(battle->floatingCount, texts);
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  // Dragging does nothing.
  battle->pointerDragged(ground().x, ground().y);
  EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kStopPress);
}

}  // namespace
}  // namespace ovix_test
