// The battle's touches on the demo battle: a press and release on one hot-spot performs
// its action, one released elsewhere performs nothing and closes the info lines, a press
// that stops the reels is only that, the prompt under the reels pulls the lever and stops
// the reels as the knob does, and the panel lets through only its own actions.
#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/RectFP.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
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

  // A copy of the demo's troop template at the entry on the side's first free list
  // position for its type, as a summon places it.
  game_Unit__ref placeTroop(jint side, jint entry) {
    ovix_Loadable__ref source = game_Util::objectAt(entry);
    EXPECT_TRUE(isInstanceOf<game_Unit>(source)) << entry;
    auto unit = ref_cast<game_Unit__ref>(source->clone());
    unit->template_ = source;
    battle->addEntity(unit);
    game_LayoutPosition__ref at =
        game_BattleLayout::freePosition(battle->layouts->data[side], unit->type);
    EXPECT_TRUE(at) << "room for type " << unit->type;
    unit->placeAt(at, 1);
    unit->resetToIdle();
    return unit;
  }
  static Point bodyOf(const game_Unit__ref& unit) {
    const ovix_RectFP__ref r = unit->getBodyRect();
    return {r->getCenterX() >> 16, r->getCenterY() >> 16};
  }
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

// Before full speed as at it: the press is kept until the reels reach full speed and is
// taken then, and its release shows nothing.
TEST_F(BattleInputTest, APressThatStopsTheReelsIsOnlyThat) {
  for (const bool atFullSpeed : {false, true}) {
    SCOPED_TRACE(atFullSpeed ? "at full speed" : "before full speed");
    atTheLever();
    battle->spin();
    const game_SlotMachine& machine = *battle->slotMachine;
    if (atFullSpeed) {
      ASSERT_GE(framesUntil([&] { return machine.isAtFullSpeed(); }, 100), 0);
    }
    ASSERT_EQ(machine.isAtFullSpeed(), atFullSpeed);
    press(ground());
    EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kStopPress);
    const jint texts = battle->floatingCount;
    release(ground());
    EXPECT_EQ(battle->floatingCount, texts) << "no hit points shown";
    EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
    // Dragging does nothing.
    battle->pointerDragged(ground().x, ground().y);
    EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kStopPress);
    // The frames it takes the reels to reach full speed, and no more.
    EXPECT_GE(framesUntil([&] { return machine.state == game_SlotMachine::kStopping; }, 12), 0);
  }
}

// The prompt under the reels is what a newcomer clicks: its plate pulls the lever, and
// the stop prompt in its place stops the reels.
TEST_F(BattleInputTest, ThePromptsPlatePullsTheLeverAndStopsTheReels) {
  atTheLever();
  const game_SlotMachine& machine = *battle->slotMachine;
  ASSERT_TRUE(battle->hotspots->isEnabled(game_SlotMachine::kPromptHotspot));
  const Point plate = middleOf(game_SlotMachine::kPromptHotspot);
  // The area is the pull prompt's picture, centred on the overlay anchor.
  const jint anchorX = (machine.machineTransform->tx + machine.overlayX) >> 16;
  const jint anchorY = (machine.machineTransform->ty + machine.overlayY) >> 16;
  EXPECT_NEAR(plate.y, anchorY, 1);
  EXPECT_NEAR(plate.x, anchorX, 12);
  EXPECT_EQ(battle->hotspots->hitTest(plate.x, plate.y), game_SlotMachine::kPromptHotspot);

  tap(plate);
  ASSERT_EQ(battle->state, game_BattleScreen::kSpinning);
  EXPECT_EQ(machine.state, game_SlotMachine::kSpinning);
  EXPECT_FALSE(battle->hotspots->isEnabled(game_SlotMachine::kPromptHotspot))
      << "a second click does not spin again";
  ASSERT_GE(framesUntil([&] { return machine.isAtFullSpeed(); }, 100), 0);
  press(plate);
  EXPECT_EQ(battle->pressedHotspot, game_BattleScreen::kStopPress);
  EXPECT_EQ(machine.state, game_SlotMachine::kStopping);
  release(plate);
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
}

TEST_F(BattleInputTest, ALocalLeaderChangesItsLookOnlyWithAnUnlockedOne) {
  atTheLever();
  battle->side0->unlockMask = 0;
  tap(bodyOf(battle->leader0));
  EXPECT_EQ(battle->side0->selectedItem, 0);
  EXPECT_FALSE(battle->infoLines->hasItems()) << "its own leader shows no card";

  // Look 2 unlocked (bit 2 + 3): the tap moves to it, and the leader takes its figure.
  battle->side0->unlockMask = 1 << 5;
  const jint before = battle->leader0->baseAnimation;
  tap(bodyOf(battle->leader0));
  EXPECT_EQ(battle->side0->selectedItem, 2);
  EXPECT_NE(battle->leader0->baseAnimation, before);
  EXPECT_FALSE(battle->infoLines->hasItems());
}

TEST_F(BattleInputTest, TheLeaderOfAComputerOrAPeerShowsItsCardAsAnyUnitDoes) {
  for (const bool remote : {false, true}) {
    SCOPED_TRACE(remote);
    battle->side1->computer = !remote;
    battle->side1->remote = remote;
    battle->side1->unlockMask = -1;
    atTheLever();
    tap(bodyOf(battle->leader1));
    EXPECT_EQ(battle->side1->selectedItem, 0);
    EXPECT_EQ(battle->infoLines->count, 1);
    EXPECT_EQ(battle->hotspots->records->data[0], game_BattleScreen::kInfoHotspot);
    // The next tap anywhere closes it.
    tap(ground());
    EXPECT_FALSE(battle->infoLines->hasItems());
  }
  battle->side1->remote = false;
}

TEST_F(BattleInputTest, TheGroundShowsEveryUnitsHitPointsButTheLeaders) {
  atTheLever();
  const game_Unit__ref ours = placeTroop(0, 83);
  const game_Unit__ref theirs = placeTroop(1, 90);
  // A press and release on a troop shows its card.
  tap(bodyOf(theirs));
  EXPECT_EQ(battle->infoLines->count, 1);
  tap(ground());
  ASSERT_EQ(battle->floatingCount, 0) << "the first tap closed the card";
  tap(ground());
  ASSERT_EQ(battle->floatingCount, 2);
  for (jint i = 0; i < 2; ++i) {
    const game_FloatingText& text = *battle->floatingTexts->data[i];
    const game_Unit__ref& unit = i == 0 ? ours : theirs;
    const ovix_RectFP__ref body = unit->getBodyRect();
    EXPECT_EQ(text.x, body->getCenterX()) << i;
  }
}

}  // namespace
}  // namespace ovix_test
